/*
 * Chooses the faces and stop pattern that present an outcome already drawn. ChooseSlotFaces copies
 * a win onto all three cards, or makes up three faces that can't match for a loss, then picks the
 * pattern by chance. Outside the normal mode the pattern is always Plain and no re-slot happens.
 */
#include "game/attractions/slot_faces.hpp"

#include "engine/core/random.hpp"
#include "game/attractions/slot_outcome.hpp"
#include "game/state/globals.hpp"

namespace game {
namespace {

// The first face of a re-slot is always an even one: a small win that the stepping cards then
// carry on to the real result.
int32_t ReSlotFirstFace(int32_t win, eng::Random& rng) {
    switch (win) {
        case SlotOutcomes::SLOT_SLOT2: return 2;
        case SlotOutcomes::SLOT_SLOT4: return rng.Range(0, 2) == 0 ? 2 : 4;
        // Draws of 0, 1 and 2 give 2, 4 and 6.
        case SlotOutcomes::SLOT_SLOT6: return 2 + 2 * rng.Range(0, 3);
        default: return 2 + 2 * rng.Range(0, 4);
    }
}

}  // namespace

int32_t OtherSlotFace(int32_t face, eng::Random& rng) {
    int32_t other;
    do {
        other = rng.Range(1, 11);
    } while (other == face);
    return other;
}

SlotPresentation ChooseSlotFaces(int32_t win, int32_t slotMode, eng::Random& rng) {
    SlotPresentation p;
    int32_t c = win, d = win, b = win;
    if (win == SlotOutcomes::SLOT_NONE) {
        // Every losing layout below shows both d and b, so keeping them different rules out three
        // alike. The pairs are built from b, so a losing reach never teases the ball.
        do {
            c = rng.Range(1, 11);
            d = rng.Range(1, 11);
            b = rng.Range(1, 11);
        } while (d == b || b == SlotOutcomes::SLOT_BALL);
    }
    const int32_t e = rng.Range(0, 100);
    const bool normal = slotMode == Globals::SLOT_MODE_NORMAL;

    if (win != SlotOutcomes::SLOT_NONE) {
        p.slotCardFake1 = c;
        p.slotCardFake2 = d;
        p.slotCardFake3 = b;
        // With e from 0 to 99, this gives 21% MiddleRespin, 10% RightRespin and 69% Reach.
        p.pattern = e <= 20 ? SlotStopPattern::MiddleRespin
                  : e <= 30 ? SlotStopPattern::RightRespin
                            : SlotStopPattern::Reach;
        if (!normal) p.pattern = SlotStopPattern::Plain;
        if (rng.Range(0, 3) == 0 && normal && win != SlotOutcomes::SLOT_BALL) {
            p.isReSlot = true;
            const int32_t first = ReSlotFirstFace(win, rng);
            // Replaces the winning faces for now; SlotManager::ReSlot steps on from here to the
            // win.
            p.slotCardFake1 = p.slotCardFake2 = p.slotCardFake3 = first;
        }
        return p;
    }

    if (e <= 20) {
        p = {b, d, b, SlotStopPattern::Reach, false};
    } else if (e <= 30) {
        p = {b, d, b, SlotStopPattern::MiddleRespin, false};
    } else if (e <= 40) {
        p = {b, b, d, SlotStopPattern::RightRespin, false};
    } else {
        p = {c, d, b, SlotStopPattern::Plain, false};
    }
    if (!normal) p.pattern = SlotStopPattern::Plain;
    return p;
}

}  // namespace game
