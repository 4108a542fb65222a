#pragma once
// The slot draw's outcome: which of the eleven results a draw yields, decided before the cards
// move. Kept apart from the component so its odds can be checked exactly against the rules.
#include <cstdint>

namespace eng {
class Random;
}

namespace game {

// Outcome numbers; 1 to 9 are also the card faces that show them, 10 shows the ball.
struct SlotOutcomes {
    static constexpr int32_t SLOT_NONE = 0;
    static constexpr int32_t SLOT_SLOT1 = 1;
    static constexpr int32_t SLOT_SLOT2 = 2;
    static constexpr int32_t SLOT_SLOT3 = 3;
    static constexpr int32_t SLOT_SLOT4 = 4;
    static constexpr int32_t SLOT_SLOT5 = 5;
    static constexpr int32_t SLOT_SLOT6 = 6;
    static constexpr int32_t SLOT_SLOT7 = 7;  // the seven: enters the special mode
    static constexpr int32_t SLOT_SLOT8 = 8;
    static constexpr int32_t SLOT_SLOT9 = 9;
    static constexpr int32_t SLOT_BALL = 10;
    static constexpr int32_t SLOT_MAX = 10;
};

// Everything the outcome depends on. The one-shot flags are consumed here, so the caller writes
// them back to the shared state after the draw.
struct SlotDrawState {
    int32_t slotMode = 0;
    bool forceSeven = false;
    bool forceFever = false;
    int32_t fieldBall = 0;
    int32_t coin = 0;
};

// A balance at or below this makes every normal-mode draw that misses the ball a fever win.
inline constexpr int32_t SLOT_LOW_BALANCE = 126;

// The outcome of one draw (0 to 10), drawing from `rng` in the rules' order.
int32_t GetRandomSlot(SlotDrawState& state, eng::Random& rng);

// The three tables, by the value a drawn for them.
int32_t NormalTable(int32_t a);   // a in -10..99
int32_t FeverTable(int32_t a);    // a in 0..99
int32_t SpecialTable(int32_t a);  // a in 0..99

}  // namespace game
