#include "game/pusher/pusher.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/state/game_context.hpp"

namespace game {

float Pusher::StrokeZ(float center, float phase) {
    constexpr float kPi = 3.14159265358979f;
    return center + range * std::sin(kPi * phase);
}

void Pusher::Start() { center = Object().Position().z; }

void Pusher::FixedUpdate() {
    PusherState& stroke = Ctx(*this).state.pusher;
    if (stroke.canPusher) {
        stroke.angle += ANGLE_STEP;
        // One stroke is two half-turns; keeping the phase in [0, 2) keeps its float precision, so
        // the stroke has the same length after hours of play as in the first minute.
        if (stroke.angle >= 2.0f) stroke.angle -= 2.0f;
    }
    const eng::vec3 p = Object().Position();
    const eng::vec3 target(p.x, p.y, StrokeZ(center, stroke.angle));
    if (eng::RigidBody* body = Object().Body()) body->MovePosition(target);
}

}  // namespace game
