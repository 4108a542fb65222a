#pragma once
// The special mode's prize wheel on the bingo chance machine, as rules: what a ball in a pocket
// pays and how the wheel changes. Every prize pocket starts at 100 coins and they all step up
// together, each paid pocket turning into an end pocket, so the prizes climb 100, 150, 200, 300,
// 400 and the last prize pocket pays 500 and brings back a fresh wheel.
#include <cstdint>

#include "game/state/bingo_chance_state.hpp"

namespace game {

struct ContinueChanceResult {
    enum class Kind {
        End,             // an end pocket: the special mode is over, the wheel is kept
        BigJackpotChance,  // a big jackpot chance is queued and the wheel is fresh again
        Prize,           // coins; the pocket becomes an end pocket, the other prizes step up
        TopPrize,        // the 500 coins; the wheel is fresh again
        Nothing,         // a face the wheel should not carry, or no such pocket
    };
    Kind kind = Kind::Nothing;
    int32_t face = -1;   // the face the ball found
    int32_t coins = 0;
};

// The coins a prize face pays (0 for the other faces).
int32_t ContinueChancePrize(int32_t face);

// The ball entered pocket 1..8 of `wheel`; the wheel is changed as that pocket says.
ContinueChanceResult PlayContinueChance(BingoChanceState::Wheel& wheel, int32_t pocket);

// Ticker messages of the continue chance.
struct ContinueChanceInfo {
    static constexpr int32_t BIG_JACKPOT_CHANCE = 24;
    static constexpr int32_t END = 25;
};

}  // namespace game
