/*
 * A flash sets a countdown, and each fixed step turns what is left of it into a blend between the
 * remembered look and the glow.
 */
#include "game/lottery/tap_flash.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"

namespace game {

void TapFlash::Flash() {
    left_ = SECONDS;
    eng::MeshRenderer* look = Object().GetComponent<eng::MeshRenderer>();
    if (!look) return;
    // The look to come back to is the one the ball had before its first glow.
    if (!haveOwnLook_) {
        ownColor_ = look->material.color;
        ownEmission_ = look->material.emission;
        haveOwnLook_ = true;
    }
    Apply(1.0f);
}

void TapFlash::FixedUpdate() {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - eng::Clock::kStep);
    // With 0.125 s left the strength is 0.5; the clamp above makes the last step exactly 0, which
    // brings back the own look.
    Apply(left_ / SECONDS);
}

void TapFlash::Apply(float strength) {
    eng::MeshRenderer* look = Object().GetComponent<eng::MeshRenderer>();
    if (!look || !haveOwnLook_) return;
    // The glow colour takes over the ball's own alpha, so its transparency does not change.
    look->material.color = glm::mix(ownColor_, eng::vec4(1.0f, 1.0f, 0.85f, ownColor_.a), strength);
    look->material.emission = glm::mix(ownEmission_, 1.0f, strength);
}

}  // namespace game
