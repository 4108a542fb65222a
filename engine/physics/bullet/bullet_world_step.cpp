// Stepping: substeps with kinematic bodies moved along their path in each, forces held over the whole
// step, then the engine's own drag and limits, trigger entries and statistics.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/bullet_convert.hpp"
#include "engine/physics/bullet/bullet_world.hpp"

namespace eng::phys::bt {

namespace {

btTransform Interpolate(const btTransform& from, const btTransform& to, btScalar t) {
    if (t >= btScalar(1)) return to;
    btTransform result;
    result.setOrigin(from.getOrigin().lerp(to.getOrigin(), t));
    result.setRotation(from.getRotation().slerp(to.getRotation(), t));
    return result;
}

}  // namespace

void BulletWorld::Step(float dt) {
    if (!(dt > 0)) return;
    ForgetWarmStartsOfWoken(dt);
    movers_.clear();
    pushed_.clear();
    ForEachInWorld([this](BodyRecord& r) {
        if (r.IsKinematic() && r.hasMoveTarget) {
            r.moveStart = r.body->getWorldTransform();
            movers_.push_back(&r);
        } else if (r.IsDynamic() && !r.frozen && !r.force.fuzzyZero()) {
            pushed_.push_back(&r);
        }
    });
    const int n = std::max(1, substeps_);
    const float h = dt / static_cast<float>(n);
    for (int s = 1; s <= n; ++s) Substep(h, s, n);
    for (BodyRecord* r : movers_) r->hasMoveTarget = false;
    for (BodyRecord* r : pushed_) r->force.setZero();
    ApplyDragAndLimits(dt);
    UpdateResting();
    triggers_.Update(triggerPairs_);
    UpdateStats();
}

void BulletWorld::Substep(float h, int index, int count) {
    const float fraction = static_cast<float>(index) / static_cast<float>(count);
    for (BodyRecord* r : movers_) {
        // Bullet derives a kinematic body's velocity from this change of pose over the substep.
        r->body->setWorldTransform(Interpolate(r->moveStart, r->moveTarget, fraction));
    }
    // Contacts found at the start of the step serve its later substeps, refreshed to the new poses.
    world_->SetNarrowphase(index == 1);
    for (BodyRecord* r : pushed_) {
        // Bullet clears forces after every call: hand the force to each substep.
        if (!r->frozen) r->body->applyCentralForce(r->force);
    }
    world_->stepSimulation(h, 0, h);
}

void BulletWorld::ApplyDragAndLimits(float dt) {
    ForEachInWorld([dt](BodyRecord& r) {
        if (!r.IsDynamic() || r.frozen) return;
        btRigidBody& b = *r.body;
        if (r.linearDrag > 0) b.setLinearVelocity(b.getLinearVelocity() * (1.0f / (1.0f + r.linearDrag * dt)));
        btVector3 w = b.getAngularVelocity();
        if (r.angularDrag > 0) w *= 1.0f / (1.0f + r.angularDrag * dt);
        const btScalar speed = w.length();
        if (speed > r.maxAngularVelocity) w *= r.maxAngularVelocity / speed;
        b.setAngularVelocity(w);
    });
}

void BulletWorld::UpdateStats() {
    // The counts and contact figures were gathered by the resting walk of this step.
    StepStats stats;
    double collision = 0, solver = 0;
    world_->TakeTimes(collision, solver);
    stats.collisionMs = static_cast<float>(collision * 1e3);
    stats.solverMs = static_cast<float>(solver * 1e3);
    stats.awakeBodies = awakeCount_;
    stats.frozenBodies = frozenCount_;
    stats.contacts = contactTally_.penetrating;
    stats.deepestPenetration = static_cast<float>(-contactTally_.deepest);
    stats_ = stats;
}

}  // namespace eng::phys::bt
