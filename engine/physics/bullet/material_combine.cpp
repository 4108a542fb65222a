/*
 * Replaces Bullet's global friction and restitution callbacks with averaging ones while at least
 * one user is registered. Acquire and Release share a plain, unsynchronised counter, so calls must
 * come in pairs and not from several threads at once.
 */
#include "engine/physics/bullet/material_combine.hpp"

#include <btBulletCollisionCommon.h>

namespace eng::phys::bt {

namespace {

int users = 0;
CalculateCombinedCallback savedFriction = nullptr;
CalculateCombinedCallback savedRestitution = nullptr;

btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

void MaterialCombine::Acquire() {
    // Only the first user saves the hooks; a later save would store our own functions as the ones
    // to restore.
    if (users++ > 0) return;
    savedFriction = gCalculateCombinedFrictionCallback;
    savedRestitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
}

void MaterialCombine::Release() {
    if (--users > 0) return;
    gCalculateCombinedFrictionCallback = savedFriction;
    gCalculateCombinedRestitutionCallback = savedRestitution;
}

}  // namespace eng::phys::bt
