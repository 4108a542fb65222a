#pragma once
// The bingo chance machine's ball. While it is slower than `size` it speeds itself up, so that it
// runs round the bowl for a while instead of rolling straight down into a pocket; `size` decays to
// nothing in 12 s, after which the ball is left to the bowl. A tap of the player sets `size` to 0
// at once (it stops pushing itself for good). A ball that falls out of the machine is put back at
// the spawn point.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class LotBall : public eng::ComponentOf<LotBall> {
public:
    static constexpr float START_SIZE = 3.0f;
    static constexpr float SIZE_DECAY = 0.005f;  // per physics step
    static constexpr float PUSH = 1.1f;          // horizontal speed factor per step while slow
    static constexpr float MAX_SPIN = 1000.0f;   // rad/s: the spin of a fast small ball is not cut

    float size = START_SIZE;
    // Where the ball goes back to when it falls below y 0 (the machine's spawn point).
    eng::vec3 spawnPoint{0.0f};
    // The machine's room, as a box: a ball flicked out of it (over the wall, onto something it
    // would rest on for ever) goes back to the spawn point too, so a lottery always ends. Without
    // one set, only the fall below y 0 counts.
    eng::vec3 roomMin{-1e9f};
    eng::vec3 roomMax{1e9f};

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
