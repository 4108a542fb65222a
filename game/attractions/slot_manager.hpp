#pragma once
// The slot machine in the centre of the pusher table. Bodies through the checker pocket stock
// draws; the draw loop takes them one by one, decides each outcome, turns the three cards to
// present it and pays it: coins through the win box, the fever, the special mode or a field
// ball. Beside the draw live the stock lamps, the fever count and the goal bonus, whose eighth
// lamp opens the bonus panels.
//
// Every object and image field is scene data, filled by the scene description before the scene
// starts. The draw loop starts with the scene and never ends.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"
#include "game/attractions/slot_faces.hpp"
#include "game/attractions/slot_outcome.hpp"
#include "game/attractions/stock_queue.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;

class SlotManager : public eng::ComponentOf<SlotManager>, public SlotOutcomes {
public:
    static constexpr int CARD_COUNT = 3;
    static constexpr int GOAL_BONUS_LAMPS = 8;
    static constexpr float CARD_SCALE = 0.3f;         // a card at rest, on all axes
    static constexpr float NOW_STOCK_SCALE = 0.5f;    // the now-stock indicator at rest
    static constexpr float PANEL_SCALE = 1.2633f;     // a bonus panel at rest
    static constexpr int PANEL_TURN_BACK_STEPS = 20;  // the picked panel turning its prize to the player
    static constexpr float PANEL_IN_Y = -250.0f;      // panel group in view (anchored y)
    static constexpr float PANEL_OUT_Y = 1000.0f;     // panel group out of view, above the screen
    static constexpr int32_t FEVER_DRAWS = 20;
    static constexpr int32_t FEVER_EXTENSION = 3;
    static constexpr int32_t GOAL_BONUS_COINS = 100;

    // Info panel message ids.
    static constexpr int32_t INFO_FEVER_START = 18;
    static constexpr int32_t INFO_FEVER_END = 19;
    static constexpr int32_t INFO_FEVER_EXTEND = 20;
    static constexpr int32_t INFO_SPECIAL_MODE = 26;

    // Bonus panel prizes (also the panel face that shows each).
    static constexpr int32_t PRIZE_COINS = 1;
    static constexpr int32_t PRIZE_BIG_JPC = 2;
    static constexpr int32_t PRIZE_SQUARE_JPC = 3;
    static constexpr int32_t PRIZE_BINGO_CHANCE = 4;

    // --- The draw -----------------------------------------------------------------------------
    // Cards 0 (left), 1 (middle), 2 (right); each carries a SpriteRenderer.
    std::array<eng::GameObject*, CARD_COUNT> slotObj{};
    // 0 blank (spinning), 1-9 the outcome symbols, 10 the ball.
    std::array<eng::Sprite, 11> slotSprite{};
    // While a draw is in progress the game state's SlotState::isSlot is true; the main lottery
    // waits for it.

    // --- Stock --------------------------------------------------------------------------------
    std::array<eng::SpriteRenderer*, STOCK_SIZE> stockObj{};
    std::array<eng::Sprite, STOCK_MAX_ODDS + 1> stockSprite{};  // by entry value: 0 empty, 1-5 odds
    eng::GameObject* nowStockObj = nullptr;                      // carries a SpriteRenderer
    StockArray stock{};

    // --- Fever --------------------------------------------------------------------------------
    eng::GameObject* feverModeObj = nullptr;  // shown while a fever count runs
    DigitSystem* feverModeDigit = nullptr;

    // --- Goal bonus ---------------------------------------------------------------------------
    // Each lamp carries a UiImage (its flash) under a holder object with a UiImage of its own.
    std::array<eng::GameObject*, GOAL_BONUS_LAMPS> goalBonusObj{};
    // Each panel carries a UiImage; all share one parent with a UiRect, the panel group.
    std::vector<eng::GameObject*> goalBonusPanelObj;
    std::array<eng::Sprite, 5> goalBonusSprite{};  // 0 the back, 1-4 the prize faces
    eng::GameObject* goalBonusFlash = nullptr;     // completion flash, carries a UiImage
    // The panel the player picked; -1 while the panels wait for a pick.
    int32_t selectedPanel = 0;

    void Start() override;

    // The draw loop: one pass per stocked draw, polling once per physics step in between.
    eng::Task<> Slot();
    // Decides the outcome from the shared state and consumes the one-shot flags it uses.
    int32_t GetRandomSlot();
    // Turns card `index` over to face `type`, `spd` progress per physics step each way.
    eng::Task<> CardRotate(int index, int type, float spd, bool isSE);

    // Called for every body through the checker pocket.
    void AddStock();
    eng::Task<> StockAnimation();
    void DecreaseStock();
    eng::Task<> SetNowStock(int nextStock);

    void ChangeFeverCount();
    void DecreaseFever();

    void SetGoalBonus();
    eng::Task<> AddGoalBonus();
    // The player's pick; ignored unless the panels are waiting for one.
    void SelectPanel(int id);
    bool IsWaitingForPanelPick() const { return waitingForPick_; }

private:
    eng::Task<> RunStopPattern(const SlotPresentation& faces);
    eng::Task<> ReSlot(int32_t win, SlotPresentation& faces);
    eng::Task<> Payout(int32_t win, int32_t odds);
    // Starts a card turn, replacing any turn of that card still under way.
    void TurnCard(int index, int type, bool isSE);
    void TurnAllCards(int type);
    void ShowStockLamp(int k, int32_t value);
    void ShowFeverCount();

    std::array<eng::SequenceHandle, CARD_COUNT> cardTurns_{};
    bool waitingForPick_ = false;
};

}  // namespace game
