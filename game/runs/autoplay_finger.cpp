/*
 * Turns game time and a seed into pointer input, remembering the last up or down state so that
 * each change shows as one press or release.
 */
#include "game/runs/autoplay_finger.hpp"

#include <cmath>

namespace game {

AutoplayFinger::AutoplayFinger(unsigned seed)
    : phaseA_(0.7 * static_cast<double>(seed % 97)), phaseB_(1.3 * static_cast<double>(seed % 89)) {}

double AutoplayFinger::XFraction(double time) const {
    // Two slow incommensurate sweeps: the whole width is covered, the middle most often.
    const double x = 0.5 + 0.36 * std::sin(0.21 * time + phaseA_) + 0.12 * std::sin(0.83 * time + phaseB_);
    return x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : x;
}

void AutoplayFinger::Apply(double time, eng::InputState& input) {
    // Each cycle opens with the lift: at 12.05 s intoCycle is 0.05 and the finger is up, at 12.5 s
    // it is down.
    const double intoCycle = std::fmod(time, LIFT_EVERY);
    const bool down = intoCycle >= LIFT_FOR;
    input.pointerPressed = down && !wasDown_;
    input.pointerReleased = !down && wasDown_;
    input.pointerDown = down;
    input.pointerPosition = glm::vec2(static_cast<float>(XFraction(time)) * input.screenSize.x,
                                      0.45f * input.screenSize.y);
    wasDown_ = down;
}

}  // namespace game
