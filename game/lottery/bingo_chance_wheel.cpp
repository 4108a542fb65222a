#include "game/lottery/bingo_chance_wheel.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"

namespace game {

void BingoChanceWheel::Start() {
    angle = Rng().Range(0.0f, 360.0f);
    Object().SetLocalEulerAngles(eng::vec3(0.0f, angle, 0.0f));
}

void BingoChanceWheel::FixedUpdate() {
    // Kept within one turn: a float that only ever grows loses the half degree first to rounding
    // (the turn jitters by a tenth of a step after about ten hours) and then altogether (the wheel
    // stops after about ninety), and a stopped wheel always gives the same pocket.
    angle = eng::WrapDegrees(angle + STEP_DEGREES);
    const eng::quat turn = eng::QuatFromEuler(eng::vec3(0.0f, angle, 0.0f));
    eng::GameObject& wheel = Object();
    if (eng::RigidBody* body = wheel.Body(); body && body->IsKinematic() && !wheel.Parent()) {
        body->MoveRotation(turn);
    } else {
        wheel.SetLocalRotation(turn);
    }
}

}  // namespace game
