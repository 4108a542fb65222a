#include "game/lottery/square_board.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"

namespace game {

eng::vec3 SquareBoard::TiltFor(float a1, float a2) {
    constexpr float pi = 3.14159265f;
    return eng::vec3(AMPLITUDE_DEGREES * std::sin(pi * a1), 0.0f, AMPLITUDE_DEGREES * std::sin(pi * a2));
}

float SquareBoard::WrapPhase(float phase) { return phase >= 2.0f ? phase - 2.0f : phase; }

void SquareBoard::Start() {
    angle1 = Rng().Range(0.0f, 2.0f);
    angle2 = Rng().Range(0.0f, 2.0f);
}

void SquareBoard::FixedUpdate() {
    eng::GameObject& board = Object();
    const eng::quat local = eng::QuatFromEuler(TiltFor(angle1, angle2));
    // A board with a body is turned by the simulation, so the balls on it are carried by its
    // motion instead of being shoved out of a board that jumped.
    eng::RigidBody* body = board.Body();
    if (body && body->HasBody() && body->IsKinematic()) {
        const eng::quat parent = board.Parent() ? board.Parent()->Rotation() : eng::quat(1.0f, 0.0f, 0.0f, 0.0f);
        body->MoveRotation(parent * local);
    } else {
        board.SetLocalRotation(local);
    }
    // The phases are in half-turns of a sine, which repeats every 2: kept within one period, so
    // hours of rocking cost the steps no precision.
    angle1 = WrapPhase(angle1 + STEP1);
    angle2 = WrapPhase(angle2 + STEP2);
}

}  // namespace game
