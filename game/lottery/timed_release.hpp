#pragma once
// A bound on how long a lottery machine may hold the table. Some machines can, by bad luck, keep
// a ball in play for longer than anyone would wait: a ride of misses on the big reel, a ball
// wandering the square's board. Each of them has one body whose removal ends the play within
// seconds (the big reel's cradle, the square's front gate). This keeper switches that body off
// once the machine's condition (a ride under way, a lottery running) has held for
// `releaseSeconds` of game time in a row, records `releaseEvent` with the seconds it waited, and
// puts the body back as soon as the condition ends, ready for the next lottery.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
}

namespace game {

class TimedRelease : public eng::ComponentOf<TimedRelease> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    std::function<bool()> holds;      // the condition that is timed; linked to the machine's lottery
    eng::GameObject* body = nullptr;  // switched off to release what it holds
    std::string_view releaseEvent;    // recorded once per hold, with the seconds it waited
    double releaseSeconds = 0.0;

    bool Released() const;
    // Game seconds the condition has held in a row, 0 when it does not hold.
    double HeldSeconds() const { return steps_ * eng::Clock::kStepD; }

    void FixedUpdate() override;

private:
    int64_t steps_ = 0;
};

}  // namespace game
