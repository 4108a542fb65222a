/*
 * Poses the reel from motion.angle each fixed step and scrolls its texture, then lets motion
 * advance; stopping only lowers motion.spd from a sequence running alongside, so FixedUpdate needs
 * no case for it.
 */
#include "game/lottery/big_reel_drum.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"

namespace game {

void BigReelDrum::Start() { motion.angle = Rng().Range(0.0f, 360.0f); }

void BigReelDrum::FixedUpdate() {
    eng::GameObject& reel = Object();
    const eng::quat turn = eng::QuatFromEuler(eng::vec3(0.0f, 0.0f, motion.angle));
    eng::RigidBody* body = reel.Body();
    if (body && body->HasBody() && body->IsKinematic()) {
        const eng::quat parent = reel.Parent() ? reel.Parent()->Rotation() : eng::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // The body takes a world rotation, hence the parent's rotation first; the other branch
        // sets the local one directly.
        body->MoveRotation(parent * turn);
    } else {
        reel.SetLocalRotation(turn);
    }
    if (textureObj)
        if (auto* look = textureObj->GetComponent<eng::MeshRenderer>())
            look->SetTextureOffset(SCROLL_PROPERTY, eng::vec2(motion.textureAngle, 0.0f));
    motion.Advance();
}

void BigReelDrum::Stop() {
    // A second stop restarts the ease from the speed the first one had reached.
    stopping_.Stop();
    stopping_ = StartSequence(StopSpd());
}

eng::Task<> BigReelDrum::StopSpd() {
    const float start = motion.spd;
    for (float t = 0.0f; t <= 1.0f; t += big_reel::ReelStop::STEP) {
        motion.spd = big_reel::ReelStop::SpeedAt(start, t);
        co_await eng::NextStep();
    }
    // Float steps may pass 1 without landing on it, so the last eased speed need not be zero.
    motion.spd = 0.0f;
}

}  // namespace game
