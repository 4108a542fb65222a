#pragma once
// The jackpot presentation and payout: a full-screen title zooms in, a flare turns behind it, a
// counter counts up to the amount, the panel slides away and every coin owed in win counter 0
// rains onto the table. The lotteries announce a jackpot through the game state's JackpotState;
// the win box's payout loop runs the effect and waits for it.
#include <array>
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;
class InputCoins;

class Jackpot : public eng::ComponentOf<Jackpot> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    std::array<eng::Sprite, 2> jackpotSprite{};  // title by jackpotType: 0 square, 1 big
    eng::GameObject* flareObj = nullptr;         // has a UiImage
    DigitSystem* jackpotDigit = nullptr;
    std::array<eng::GameObject*, 2> jackpotObj{};  // 0 zooms in and stays, 1 is the after-image
    InputCoins* inputCoinScpt = nullptr;

    static constexpr float RAIN_HALF_SPAN = 3.5f;
    static constexpr float RAIN_Y = 7.8f;
    static constexpr float RAIN_Z = -1.218f;
    static constexpr float RAIN_INTERVAL = 0.05f;
    static constexpr float SLIDE_AWAY_Y = 1680.0f;
    static constexpr float FLARE_ALPHA = 0.6f;     // the flare at its brightest
    static constexpr int FLARE_FADE_STEPS = 20;

    eng::Task<> JackpotEffect();
    eng::Task<> JackpotFlare();

private:
    void SetPanelY(float y);
};

}  // namespace game
