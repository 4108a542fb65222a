#pragma once
// The pusher scene's coin tap and coin hopper. Holding the drop area drops one coin every 0.25 s
// where the finger is; the win box pays out what the game owes (coins in Globals.win, field balls
// in Globals.ballBuf) and rises while it has something to pay. It also owns the coin factory
// through which every coin body of the table is made, and lends it to the scene's context.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/machine/coin_factory.hpp"
#include "game/machine/coin_ledger.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;
class Jackpot;

class InputCoins : public eng::ComponentOf<InputCoins> {
public:
    InputCoins() = default;
    // The coin template is needed as soon as the component wakes, before the scene description
    // has a chance to set fields.
    explicit InputCoins(eng::GameObject* coinTemplate) : coinPrefab(coinTemplate) {}

    // --- Scene settings -----------------------------------------------------------------------
    eng::GameObject* coinPrefab = nullptr;    // template: a body tagged "Coin" with a MeshRenderer
    eng::GameObject* winBoxParent = nullptr;  // local y animated between 0 (down) and 1.1 (up)
    DigitSystem* winDigit = nullptr;          // coins still to be paid out
    DigitSystem* coinDigit = nullptr;         // the balance
    eng::GameObject* ballPrefab = nullptr;    // template: a body tagged "Ball"
    Jackpot* jpScpt = nullptr;

    // --- State --------------------------------------------------------------------------------
    eng::SequenceHandle inputCoinCoroutine;  // the running coin drop, while the area is held
    bool isOpen = false;                     // the win box is up or rising
    int32_t patternCounter = 0;              // payout coins made since the scene started

    // --- Fixed numbers of the table -----------------------------------------------------------
    static constexpr float GRAVITY_Y = -20.0f;
    static constexpr float DROP_INTERVAL = 0.25f;
    static constexpr float DROP_Y = 3.5f;
    static constexpr float DROP_Z = 6.5f;
    static constexpr float DROP_HALF_SPAN = 1.6f;  // left screen edge drops at +1.6, right at -1.6
    static inline const eng::vec3 DROP_VELOCITY{0.0f, 5.0f, -14.0f};
    static constexpr float PAYOUT_INTERVAL = 0.1f;
    static constexpr float PAYOUT_Z = -5.787f;
    static constexpr float PAYOUT_HALF_SPAN = 1.133f;
    static constexpr float PAYOUT_Y_EVEN = 3.209f;  // patternCounter even (the first coin)
    static constexpr float PAYOUT_Y_ODD = 3.02f;
    static inline const eng::vec3 BALL_SPAWN{0.0f, 3.663f, -5.915f};
    static constexpr float BALL_PAYOUT_DRAG = 15.0f;
    static constexpr float WIN_BOX_UP = 1.1f;
    static inline const eng::vec3 COIN_CENTER_OF_MASS = CoinFactory::COIN_CENTER_OF_MASS;

    // --- Drop area ----------------------------------------------------------------------------
    void PointerEnter();
    void PointerExit();
    bool IsDropping() const { return !inputCoinCoroutine.IsDone(); }
    // World x of a dropped coin for a pointer at `pointerX` pixels from the left of the screen.
    static float DropX(float pointerX, float screenWidth);

    // --- Sequences ----------------------------------------------------------------------------
    eng::Task<> InputCoin();
    eng::Task<> PayoutCoin();
    eng::Task<> PayoutBall();
    eng::Task<> OpenWinBox();
    eng::Task<> CloseWinBox();
    // Drops one payout coin at the win box; returns the number of payout coins made so far.
    int32_t PayOutCoinPattern(int32_t coinType);

    // --- Coin factory -------------------------------------------------------------------------
    static eng::vec4 GetCoinColor(int32_t coinType) { return CoinFactory::GetCoinColor(coinType); }
    // A coin with the template's rotation, through this component's factory; null without a
    // template.
    eng::GameObject* CreateCoin(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, const std::string& layer);
    // Sets the coin template and lends the scene's context a factory for it at once.
    void SetCoinTemplate(eng::GameObject& coinTemplate);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Makes the factory for the current template and lends it to the context.
    void LendFactory();
    void PlaySound(int32_t id) const;

    // A copy of the component copies settings only, so it starts without a factory of its own.
    struct FactorySlot {
        FactorySlot() = default;
        FactorySlot(const FactorySlot&) {}
        FactorySlot& operator=(const FactorySlot&) { return *this; }
        std::unique_ptr<CoinFactory> factory;
    };
    FactorySlot own_;
};

}  // namespace game
