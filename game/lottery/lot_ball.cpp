/*
 * Pushes a slow ball along in each physics step and puts one that has left the room back at its
 * spawn point.
 */
#include "game/lottery/lot_ball.hpp"

#include <glm/glm.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"

namespace game {

void LotBall::Awake() {
    // A template's copy wakes too; only a body in the simulation takes the setting.
    if (eng::RigidBody* body = Object().Body()) body->SetMaxAngularVelocity(MAX_SPIN);
}

void LotBall::FixedUpdate() {
    eng::RigidBody* body = Object().Body();
    if (!body) return;
    const eng::vec3 v = body->Velocity();
    if (glm::length(v) <= size) body->SetVelocity(eng::vec3(PUSH * v.x, v.y, PUSH * v.z));
    // Once this is 0, the test above passes only for a motionless ball, and multiplying its zero
    // speed changes nothing.
    size = size > 0.0f ? size - SIZE_DECAY : 0.0f;
    const eng::vec3 p = Object().Position();
    const bool outside = glm::any(glm::lessThan(p, roomMin)) || glm::any(glm::greaterThan(p, roomMax));
    if (p.y <= 0.0f || outside) {
        Object().SetPosition(spawnPoint);
        body->SetVelocity(eng::vec3(0.0f));
    }
}

}  // namespace game
