#pragma once
// How a draw presents its outcome: the faces the three cards stop on, the stop pattern that sets
// the suspense, and whether the cards then step through the faces to the real result (re-slot).
#include <cstdint>

namespace eng {
class Random;
}

namespace game {

enum class SlotStopPattern : int32_t {
    Plain = 1,          // left, right, middle at an even pace
    Reach = 2,          // the middle card comes late
    MiddleRespin = 3,   // the middle card stops on a wrong face, spins again and stops
    RightRespin = 4,    // the right card stops wrong, the middle comes, then the right spins again
};

struct SlotPresentation {
    int32_t slotCardFake1 = 1;  // face of card 0 (left)
    int32_t slotCardFake2 = 1;  // card 1 (middle)
    int32_t slotCardFake3 = 1;  // card 2 (right)
    SlotStopPattern pattern = SlotStopPattern::Plain;
    bool isReSlot = false;
};

// Faces and pattern for outcome `win` in `slotMode`. A losing draw never shows three equal faces;
// a reach is never on the ball. Outside the normal mode every draw stops plainly and never
// re-slots; a re-slot first shows an even face and then steps to `win`.
SlotPresentation ChooseSlotFaces(int32_t win, int32_t slotMode, eng::Random& rng);

// The face after `face` when the cards step through them: 1, 2, ..., 10, then 1 again.
inline int32_t NextSlotFace(int32_t face) { return face >= 10 ? 1 : face + 1; }

// A face in 1..10 other than `face`, for a card that stops on a wrong face before its real one.
int32_t OtherSlotFace(int32_t face, eng::Random& rng);

}  // namespace game
