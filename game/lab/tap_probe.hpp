#pragma once
// How often a player's tap reaches a lottery ball: a camera at the machine's lottery pose, and
// now and then, for every ball in play, the tap ray through the ball's own screen point. The ray
// is cast as tap to push casts it (same reach, same layers) but pushes nothing, so the machine
// plays exactly as it would untouched. What the ray met instead tells which part is in the way.
#include <iosfwd>
#include <map>
#include <string>

#include "engine/core/math.hpp"
#include "game/state/globals.hpp"

namespace eng {
class Scene;
}

namespace game::lab {

// What the looks found.
struct TapShare {
    int looks = 0;
    int hits = 0;                          // the ray's first solid thing was a ball
    std::map<std::string, int> blockers;  // what it met first when not a ball, by object name
};
void PrintTapShare(const TapShare& share, std::ostream& out);
std::string TapShareLine(const TapShare& share);  // the same, as one line with its newline

class TapProbe {
public:
    static constexpr int EVERY_STEPS = 25;  // half a second of game time between looks

    // Puts a camera at the pose of `kind` into the lab's scene.
    TapProbe(eng::Scene& scene, LotteryKind kind);

    // Called once per physics step; looks every EVERY_STEPS steps.
    void Step(const eng::Scene& scene);

    const TapShare& Share() const { return share_; }

private:
    int tick_ = 0;
    TapShare share_;
};

}  // namespace game::lab
