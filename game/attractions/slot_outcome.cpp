/*
 * Turns a SlotDrawState into one outcome through a cascade: forced results, the ball, the
 * low-balance rescue, then the current mode's odds. The first rule that hits returns, so each
 * later chance applies only to draws that got past the earlier ones. Reordering the rng calls
 * would change the results of a given random sequence.
 */
#include "game/attractions/slot_outcome.hpp"

#include "engine/core/random.hpp"
#include "game/state/globals.hpp"

namespace game {
namespace {

using O = SlotOutcomes;

// The rare seven, tried whenever the mode's own table is not read.
int32_t SevenChance(eng::Random& rng) { return rng.Range(0, 500) == 0 ? O::SLOT_SLOT7 : O::SLOT_NONE; }

}  // namespace

// Of the 110 values from -10 to 99, the first row takes 31 and the final fallback one more, so
// SLOT_SLOT2 gets 32.
int32_t NormalTable(int32_t a) {
    if (a <= 20) return O::SLOT_SLOT2;
    if (a <= 40) return O::SLOT_SLOT4;
    if (a <= 80) return O::SLOT_SLOT6;
    if (a <= 95) return O::SLOT_SLOT8;
    if (a == 96) return O::SLOT_SLOT1;
    if (a == 97) return O::SLOT_SLOT3;
    if (a == 98) return O::SLOT_SLOT5;
    return O::SLOT_SLOT2;  // the top value falls back to the common win, not to the nine
}

int32_t FeverTable(int32_t a) {
    if (a <= 30) return O::SLOT_SLOT2;
    if (a <= 50) return O::SLOT_SLOT4;
    if (a <= 70) return O::SLOT_SLOT6;
    if (a <= 93) return O::SLOT_SLOT8;
    if (a <= 95) return O::SLOT_SLOT1;
    if (a <= 97) return O::SLOT_SLOT3;
    if (a == 98) return O::SLOT_SLOT5;
    return O::SLOT_SLOT9;
}

int32_t SpecialTable(int32_t a) {
    if (a <= 30) return O::SLOT_SLOT1;
    if (a <= 50) return O::SLOT_SLOT2;
    if (a <= 70) return O::SLOT_SLOT3;
    if (a <= 80) return O::SLOT_SLOT4;
    if (a <= 90) return O::SLOT_SLOT5;
    if (a <= 97) return O::SLOT_SLOT6;
    if (a == 98) return O::SLOT_SLOT8;
    return O::SLOT_SLOT9;
}

// In the special mode forceSeven is left set and waits for a draw in another mode.
int32_t GetRandomSlot(SlotDrawState& s, eng::Random& rng) {
    if (s.slotMode != Globals::SLOT_MODE_SPECIAL && s.forceSeven) {
        s.forceSeven = false;
        return O::SLOT_SLOT7;
    }
    if (s.slotMode == Globals::SLOT_MODE_NORMAL && s.forceFever) {
        s.forceFever = false;
        return O::SLOT_SLOT1;
    }

    // Fewer balls on the field make the ball likelier, so the field is rarely left without one.
    if (s.fieldBall <= 0) {
        if (rng.Range(0, 3) == 0) return O::SLOT_BALL;
    } else if (s.fieldBall <= 2) {
        if (rng.Range(0, 40) == 0) return O::SLOT_BALL;
    }

    if (s.coin <= SLOT_LOW_BALANCE && s.slotMode == Globals::SLOT_MODE_NORMAL) {
        static constexpr int32_t kRescue[4] = {O::SLOT_SLOT1, O::SLOT_SLOT3, O::SLOT_SLOT5, O::SLOT_SLOT9};
        return kRescue[rng.Range(0, 4)];
    }

    switch (s.slotMode) {
        case Globals::SLOT_MODE_SPECIAL:
            // A second try at the ball: on an empty field the total chance is 1/3 + 2/3 * 1/6 =
            // 4/9.
            if (s.fieldBall <= 1 && rng.Range(0, 6) == 0) return O::SLOT_BALL;
            if (rng.Range(0, 10) >= 7) return O::SLOT_NONE;
            return SpecialTable(rng.Range(0, 100));
        case Globals::SLOT_MODE_FEVER:
            if (rng.Range(0, 10) <= 6) return FeverTable(rng.Range(0, 100));
            return SevenChance(rng);
        case Globals::SLOT_MODE_NORMAL:
            // One draw in 13 reads the table; the other twelve have only the 1 in 500 seven.
            if (rng.Range(0, 13) == 0) return NormalTable(rng.Range(-10, 100));
            return SevenChance(rng);
        default:
            return O::SLOT_NONE;
    }
}

}  // namespace game
