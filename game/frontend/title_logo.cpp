/*
 * Sets the logo's scale from a sine of its phase, then advances the phase for the next step.
 */
#include "game/frontend/title_logo.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"

namespace game {

void TitleLogo::FixedUpdate() {
    constexpr float kPi = 3.1415927f;
    const float s = 0.7f + 0.1f * std::sin(angle * kPi);
    Object().SetLocalScale(eng::vec3(s));
    angle += 0.02f;
}

}  // namespace game
