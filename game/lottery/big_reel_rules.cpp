/*
 * Does the reel's arithmetic: ReelMotion moves its own angle, texture offset and speed on by one
 * step per call, while the other functions turn their arguments into a name, a speed or an award.
 */
#include "game/lottery/big_reel_rules.hpp"

#include "engine/core/math.hpp"
#include "game/state/facilities.hpp"

namespace game::big_reel {

const char* DividendName(DIVIDEND d) {
    switch (d) {
        case DIVIDEND::NONE: return "NONE";
        case DIVIDEND::WIN100: return "WIN100";
        case DIVIDEND::WIN200: return "WIN200";
        case DIVIDEND::CJPC: return "CJPC";
        case DIVIDEND::JACKPOT: return "JACKPOT";
    }
    return "NONE";
}

void ReelMotion::Advance() {
    angle = eng::WrapDegrees(angle + spd);
    // The texture repeats every whole offset, so only the fraction shows.
    textureAngle += TEXTURE_STEP;
    if (textureAngle >= 1.0f) textureAngle -= 1.0f;
    // Slowing comes after the angle has moved, so a lottery's first step still turns the full
    // 0.465 degrees.
    if (canDecrease && spd > SLOWEST) spd -= SLOWING;
}

float ReelStop::SpeedAt(float start, float t) { return Facilities::moveCos(t, start, 0.0f); }

// Only JACKPOT uses `jackpot`, and it leaves `info` empty; NONE gives an award with nothing in it.
Award AwardOf(DIVIDEND d, int32_t jackpot) {
    Award a;
    switch (d) {
        case DIVIDEND::WIN100:
            a.coins = 100;
            a.info = -100;
            break;
        case DIVIDEND::WIN200:
            a.coins = 200;
            a.info = -200;
            break;
        case DIVIDEND::CJPC:
            a.info = 2;
            a.queueSquareChance = true;
            break;
        case DIVIDEND::JACKPOT:
            a.coins = jackpot;
            a.announceJackpot = true;
            break;
        case DIVIDEND::NONE:
            break;
    }
    return a;
}

}  // namespace game::big_reel
