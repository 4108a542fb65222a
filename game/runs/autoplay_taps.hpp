#pragma once
// The autoplay finger's habit during a lottery: now and then it leaves the drop area and taps one
// of the machine's balls, as a player flicks a ball that hesitates, so long unattended runs exercise
// tap to push as well as the table.
#include "engine/core/math.hpp"

namespace eng {
class Scene;
}

namespace game {

class AutoplayTaps {
public:
    static constexpr double TAP_EVERY = 1.5;  // game seconds between taps while a machine plays

    // The window pixel of a lottery ball to tap now, if a tap is due and a ball is in view. Balls
    // take turns, so every ball of a machine with several gets its share.
    bool Due(const eng::Scene& scene, double time, eng::vec2 screenSize, eng::vec2& pixel);

private:
    double nextTap_ = 0.0;
    unsigned turn_ = 0;
};

}  // namespace game
