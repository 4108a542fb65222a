#pragma once
// The bingo chance machine's state that outlives its scene and that other components touch: the
// pocket triggers report through isNext/hitPocket, the bingo card grants a grade-up chance through
// hitPocket, and the special mode's continue-chance wheel is saved with the game. One instance
// lives in the game's state (GameState::bingoChance), so the save code and the bingo card can use
// it without depending on the machine.
#include <array>
#include <cstdint>

namespace game {

struct BingoChanceState {
    // Face codes on the continue-chance wheel (indices into the machine's pocket faces).
    static constexpr int32_t FACE_BIG_JPC = 8;
    static constexpr int32_t FACE_END = 12;
    static constexpr int32_t FACE_COIN_100 = 13;
    static constexpr int32_t FACE_COIN_150 = 14;
    static constexpr int32_t FACE_COIN_200 = 15;
    static constexpr int32_t FACE_COIN_300 = 16;
    static constexpr int32_t FACE_COIN_400 = 17;
    static constexpr int32_t FACE_COIN_500 = 18;

    static constexpr int POCKET_COUNT = 8;
    using Wheel = std::array<int32_t, POCKET_COUNT>;
    // Big jackpot chance in pockets 1 and 5, 100 coins in the other six.
    static constexpr Wheel FRESH_WHEEL{FACE_BIG_JPC, FACE_COIN_100, FACE_COIN_100, FACE_COIN_100,
                                       FACE_BIG_JPC, FACE_COIN_100, FACE_COIN_100, FACE_COIN_100};

    // Set by a pocket trigger when a ball enters; cleared by a programme before each ball.
    bool isNext = false;
    // Pocket 1..8 of the last entry, or -1 - cellIndex when the card grants a grade-up chance.
    int32_t hitPocket = -1;
    // Entry k is the face code of pocket k + 1.
    Wheel continueChancePocket = FRESH_WHEEL;

    void ResetContinueChance();
    // True for the codes a wheel can carry: the big jackpot chance, the end pocket and the prizes.
    static bool IsWheelFace(int32_t code);
    static bool IsValidWheel(const Wheel& wheel);
};

}  // namespace game
