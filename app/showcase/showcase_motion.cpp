/*
 * Drives the pusher and the lamps straight from the clock, adding nothing up from call to call, so
 * the frame rate does not change their pace. The pusher follows game time in fixed steps, and the
 * lamps follow real time.
 */
#include "app/showcase/showcase_motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"

namespace showcase {

void PusherSlide::Start() { rest_ = Object().Position(); }

void PusherSlide::FixedUpdate() {
    eng::RigidBody* body = Object().Body();
    if (!body || period <= 0.0f) return;
    // The pose this step reaches, so the body arrives there by the step's end.
    const double t = Time().GameTime() + eng::Clock::kStepD;
    // The whole turns are dropped in double before the cast, so long runs stay smooth. With a
    // period of 4, t = 5 leaves 0.25 of a turn: full stroke toward +z.
    const float phase = static_cast<float>(std::fmod(t / static_cast<double>(period), 1.0)) * 6.2831853f;
    body->MovePosition(rest_ + eng::vec3(0.0f, 0.0f, stroke * std::sin(phase)));
}

void LampChase::Update() {
    const float head = static_cast<float>(Time().realTime) * speed;
    for (const Lamp& lamp : lamps) {
        // The level stays between 0.55 and 1. The cosine repeats about every 9 lamps (6.28 / 0.7),
        // so a longer row can show two spots.
        const float level = 0.55f + 0.45f * std::max(0.0f, std::cos((head - static_cast<float>(lamp.place)) * 0.7f));
        if (lamp.bulb) lamp.bulb->SetColor(eng::vec4(glm::mix(eng::vec3(0.3f), lamp.color, level), 1.0f));
        if (lamp.glow) lamp.glow->color = eng::vec4(lamp.color, 0.7f * level);
    }
}

}  // namespace showcase
