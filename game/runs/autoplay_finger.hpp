#pragma once
// A player's finger for unattended runs: it holds the drop area and wanders across the screen, and
// lifts for a moment every few seconds, as a player does after a lottery closed the coin tap.
#include "engine/platform/input.hpp"

namespace game {

class AutoplayFinger {
public:
    static constexpr double LIFT_EVERY = 6.0;   // seconds between lifts
    static constexpr double LIFT_FOR = 0.1;     // seconds the finger stays up

    explicit AutoplayFinger(unsigned seed = 1);

    // Writes the finger's state at `time` (game seconds) into `input` for the coming frame.
    void Apply(double time, eng::InputState& input);
    // The finger's x as a fraction of the screen width, 0 at the left edge.
    double XFraction(double time) const;

private:
    double phaseA_, phaseB_;
    bool wasDown_ = false;
};

}  // namespace game
