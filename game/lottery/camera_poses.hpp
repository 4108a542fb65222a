#pragma once
// Where the main camera stands for each lottery kind. The home pose frames the pusher table; each
// machine's pose frames that machine, and every ball a player may tap lies within reach of the
// tap ray (15 units) from it.
#include "engine/core/math.hpp"
#include "game/lottery/big_reel_layout.hpp"
#include "game/state/globals.hpp"

namespace game {

struct CameraPose {
    eng::vec3 position;
    eng::vec3 eulerDegrees;  // applied as the engine's Euler rotation
};

inline CameraPose PoseFor(LotteryKind kind) {
    switch (kind) {
        case LotteryKind::BINGO_CHANCE: return {{0.0f, 13.01f, -2.53f}, {59.108f, 180.0f, 0.0f}};
        case LotteryKind::BIG_JPC:
            return {big_reel_machine::CENTER + big_reel_machine::CAMERA_OFFSET,
                    {big_reel_machine::CAMERA_PITCH_DEGREES, big_reel_machine::CAMERA_YAW_DEGREES, 0.0f}};
        case LotteryKind::SQUARE_JPC: return {{6.91f, 13.3f, -2.33f}, {59.108f, 180.0f, 0.0f}};
        case LotteryKind::NONE: break;
    }
    return {{0.0f, 11.0f, 8.75f}, {48.677f, 180.0f, 0.0f}};
}

}  // namespace game
