#pragma once
// What the Bullet world keeps per body besides Bullet's own rigid body.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.hpp"

namespace eng::phys::bt {

struct BodyRecord {
    BodyId id;
    BodyType type = BodyType::Dynamic;  // what the body is now (the kinematic switch changes it)
    ShapePtr shape;
    std::unique_ptr<btCompoundShape> offsetShape;  // only when the centre of mass is off the origin
    std::unique_ptr<btRigidBody> body;

    float mass = 1.0f;
    glm::vec3 centerOfMass{0.0f};
    btVector3 localInertia{1, 1, 1};  // for `mass`, about the centre of mass
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    float maxAngularVelocity = 7.0f;
    int layer = 0;
    bool isTrigger = false;
    bool seesSlidingEntries = false;  // a trigger whose points follow sliding bodies (BodyDesc)
    bool enabled = true;
    uint64_t user = 0;

    btVector3 force{0, 0, 0};  // accumulated for the next step

    // Kinematic move requested for the next step, as a centre-of-mass frame.
    bool hasMoveTarget = false;
    btTransform moveTarget = btTransform::getIdentity();
    btTransform moveStart = btTransform::getIdentity();

    // Freezing: a calm dynamic body is taken out of the solver until something disturbs it.
    bool frozen = false;
    // Held: frozen on the game's request and kept frozen whatever touches it, until released.
    bool held = false;
    int calmSteps = 0;
    bool nearMover = false;      // set each step by the freezer's pair scan
    btScalar deepestContact = 0;  // most negative contact distance this step
    // The check of a woken body's warm start (BulletWorld::ForgetWarmStartsOfWoken): what its
    // contacts' impulses would give it, and the marks of the walk.
    struct {
        btVector3 impulse{0, 0, 0};
        btVector3 torque{0, 0, 0};
        bool seen = false;
        bool checking = false;
        bool thrown = false;
    } squeeze;

    bool IsDynamic() const { return type == BodyType::Dynamic; }
    bool IsKinematic() const { return type == BodyType::Kinematic; }
    bool IsStatic() const { return type == BodyType::Static; }
};

inline BodyRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<BodyRecord*>(object->getUserPointer());
}

}  // namespace eng::phys::bt
