#pragma once
// The big reel's rules, apart from any scene: how the reel turns and slows, how it eases to a
// stop, how the jackpot climbs while the ball is on the reel, and what each result pocket awards.
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"

namespace game::big_reel {

// The result of a pocket; NONE also means the ball has not landed yet.
enum class DIVIDEND : int32_t {
    NONE = 0,
    WIN100 = 1,
    WIN200 = 2,
    CJPC = 3,     // a square jackpot chance, queued for later
    JACKPOT = 4,  // the climbing jackpot at its current value
};
inline constexpr int DIVIDEND_COUNT = 5;
const char* DividendName(DIVIDEND d);

// Where the ball is released.
inline constexpr eng::vec3 SPAWN_POINT{-8.337f, 7.395f, -5.133f};

// The reel's turn: `angle` is what the body is sent to this step; Advance() then moves the angle
// on and, during a lottery, takes a hair off the speed. 0.000003 per step is far too little to
// reach the 0.2 floor within a lottery (it would take some 88,000 steps): the slowing is felt,
// not seen.
struct ReelMotion {
    static constexpr float IDLE_SPEED = 0.465f;  // degrees per physics step
    static constexpr float SLOWING = 0.000003f;  // per physics step while canDecrease
    static constexpr float SLOWEST = 0.2f;
    static constexpr float TEXTURE_STEP = 0.001f;

    // Degrees, kept within one turn: an angle that only grows would lose the step to rounding after
    // some hours of idling and the reel would judder, then stand.
    float angle = 0.0f;
    float spd = IDLE_SPEED;
    float textureAngle = 0.0f;  // the texture's offset, within one repeat of it
    bool canDecrease = false;

    // A lottery starts: full speed, slowing.
    void SetDefault() {
        spd = IDLE_SPEED;
        canDecrease = true;
    }
    // Idle between lotteries: full speed, never slowing.
    void SetSpeedUp() {
        spd = IDLE_SPEED;
        canDecrease = false;
    }
    // After the body has been sent to `angle` and the texture to `textureAngle`.
    void Advance();
};

// The stop once the ball has landed: 20 physics steps of a cosine ease from the speed it had to 0,
// then exactly 0.
struct ReelStop {
    static constexpr float STEP = 0.05f;
    // The speed for progress t of the ease.
    static float SpeedAt(float start, float t);
};

// The jackpot on offer while the ball is on the reel: 2000 at release, one more at once and then
// one more every 0.3 s. The climb ends when the value passes 4999, so the display's last value is
// 4999 while the value itself reaches 5000 (3000 increases, 899.7 s after release).
struct ClimbingJackpot {
    static constexpr int32_t START = 2000;
    static constexpr int32_t LAST_SHOWN = 4999;
    static constexpr float INTERVAL = 0.3f;

    int32_t jackpot = START;
    // One increase; false when the climb is over (the value is not to be shown).
    bool Increase() {
        ++jackpot;
        return jackpot <= LAST_SHOWN;
    }
};

// What a landed ball brings.
struct Award {
    int32_t coins = 0;                   // into win counter 0
    std::optional<int32_t> info;         // ticker post (a negative value is a win amount)
    bool queueSquareChance = false;      // a SQUARE_JPC joins the lottery queue
    bool announceJackpot = false;        // jackpotNum = coins, jackpotType = 1, thunder
};
Award AwardOf(DIVIDEND d, int32_t jackpot);

}  // namespace game::big_reel
