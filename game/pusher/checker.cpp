#include "game/pusher/checker.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"

namespace game {

float Checker::SweepX(float a) {
    constexpr float kPi = 3.14159265358979f;
    return SWEEP_HALF_WIDTH * std::sin(kPi * a);
}

void Checker::FixedUpdate() {
    angle += SWEEP_STEP;
    eng::GameObject* pocket = Object().Parent();
    if (!pocket) return;
    const eng::vec3 local = pocket->LocalPosition();
    eng::vec3 target(SweepX(angle), local.y, local.z);
    if (const eng::GameObject* table = pocket->Parent()) target = eng::vec3(table->WorldMatrix() * eng::vec4(target, 1.0f));
    // Moved, not placed, so the pocket's walls push the coins in its way.
    if (eng::RigidBody* body = pocket->Body())
        body->MovePosition(target);
    else
        pocket->SetPosition(target);
}

bool Checker::FirstHit(uint64_t id) {
    for (size_t k = 0; k < hitCount_; ++k)
        if (hits_[k] == id) return false;
    hits_[nextHit_] = id;
    nextHit_ = (nextHit_ + 1) % REMEMBERED_HITS;
    if (hitCount_ < REMEMBERED_HITS) ++hitCount_;
    return true;
}

void Checker::OnTriggerEnter(eng::GameObject& other) {
    // The volume trails its own frame by a step as it sweeps; touching the frame is no hit.
    if (&other == Object().Parent()) return;
    if (!FirstHit(other.Id())) return;
    StartSequence(CheckerColor());
    slotManagerScpt->AddStock();
}

eng::Task<> Checker::CheckerColor() {
    // Hits during a flash still stock a draw; they just do not restart the flash.
    if (isChecker) co_return;
    if (SE* se = Ctx(*this).se) se->PlaySE(SE::SE_CHECKER);
    isChecker = true;
    startSprite->color = eng::vec4(0.4f, 0.4f, 0.4f, 1.0f);
    co_await eng::WaitSeconds(FLASH_SECONDS);
    startSprite->color = eng::vec4(1.0f);
    isChecker = false;
}

}  // namespace game
