/*
 * Resets the continue-chance wheel and checks the codes in one.
 */
#include "game/state/bingo_chance_state.hpp"

namespace game {

void BingoChanceState::ResetContinueChance() { continueChancePocket = FRESH_WHEEL; }

bool BingoChanceState::IsWheelFace(int32_t code) {
    // Relies on FACE_END to FACE_COIN_500 being consecutive, 12 to 18; the jackpot chance, 8,
    // stands apart.
    return code == FACE_BIG_JPC || (code >= FACE_END && code <= FACE_COIN_500);
}

bool BingoChanceState::IsValidWheel(const Wheel& wheel) {
    for (int32_t code : wheel) {
        if (!IsWheelFace(code)) return false;
    }
    return true;
}

}  // namespace game
