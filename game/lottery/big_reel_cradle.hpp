#pragma once
// The bound on a big reel ride. The drum's cradle (big_reel_layout.hpp) keeps a resting ball
// away from the cups, so the ride is a run of lifter throws, each with its odds of a landing: the
// chance of still riding falls by a fixed factor per throw, but nothing in the physics forbids a
// run of misses longer than anyone would wait. Once a ride has lasted FALLBACK_SECONDS, the cradle
// is taken out of the drum; the ball then comes to rest on the bare ring, and the next cup to pass
// under it takes it in, within a sector's turn or two. The cradle is back once the lottery is over.
// The lab never sees it act (its longest ride is a third of the bound); it is there so that no
// ride, however unlucky, keeps the table frozen for more than a few minutes.
#include <cstdint>

#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
}

namespace game {

class BigReelLottery;

class BigReelCradle : public eng::ComponentOf<BigReelCradle> {
public:
    static constexpr double FALLBACK_SECONDS = 180.0;

    // --- Scene settings -----------------------------------------------------------------------
    BigReelLottery* manager = nullptr;
    eng::GameObject* cradle = nullptr;  // the cradle's body, switched off to drop the ball
    double fallbackSeconds = FALLBACK_SECONDS;

    // Game seconds of the running lottery before its landing (the title's zoom included).
    double RideSeconds() const { return steps_ * eng::Clock::kStepD; }

    void FixedUpdate() override;

private:
    int64_t steps_ = 0;
};

}  // namespace game
