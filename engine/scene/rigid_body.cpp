/*
 * Ties a component's settings to a body in the scene's physics world. Waking builds the body from
 * `desc` and the object's pose and registers it for the scene's pose sync; destruction undoes
 * both. Property setters write `desc` as well as any live body, so values set before waking take
 * effect at creation.
 */
#include "engine/scene/rigid_body.hpp"

#include "engine/core/check.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

RigidBody::~RigidBody() { Release(); }

// Null until the body exists, which is how the setters below know to skip the world.
phys::World* RigidBody::World() const { return HasBody() ? &Object().GetScene().Physics() : nullptr; }

void RigidBody::Awake() { Create(); }

void RigidBody::OnDestroy() { Release(); }

void RigidBody::Create() {
    if (HasBody()) return;
    if (!CC_CHECK(desc.shape != nullptr, "a rigid body without a shape on " + Object().Name())) return;
    GameObject& o = Object();
    // A copy, so the pose, layer and id filled in here stay out of the reusable settings.
    phys::BodyDesc d = desc;
    d.position = o.Position();
    d.rotation = o.Rotation();
    d.layer = o.Layer();
    // Scene::ObjectOfBody looks this id up to get from a body back to its object.
    d.user = o.Id();
    phys::World& w = o.GetScene().Physics();
    id_ = w.CreateBody(d);
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) w.SetEnabled(id_, false);
    // Equal poses leave nothing to interpolate before the first step.
    prevPosition_ = lastPosition_ = d.position;
    prevRotation_ = lastRotation_ = d.rotation;
    poseDirty_ = false;
    o.GetScene().RegisterBody(this);
}

void RigidBody::Release() {
    if (!HasBody()) return;
    Object().GetScene().Physics().DestroyBody(id_);
    Object().GetScene().UnregisterBody(this);
    // Clearing the id makes a second call do nothing, as when the destructor follows OnDestroy.
    id_ = {};
}

void RigidBody::MovePosition(vec3 p) {
    if (auto* w = World()) {
        w->MovePosition(id_, p);
        // Makes the next sync take the pose from the world after the step, dropping any teleport
        // pending from a transform change.
        moveQueued_ = true;
    }
}

void RigidBody::MoveRotation(quat q) {
    if (auto* w = World()) {
        w->MoveRotation(id_, q);
        moveQueued_ = true;
    }
}

vec3 RigidBody::Velocity() const { return HasBody() ? World()->GetLinearVelocity(id_) : vec3(0.0f); }
// Velocities and forces have no place in `desc`, so without a body they are lost.
void RigidBody::SetVelocity(vec3 v) {
    if (auto* w = World()) w->SetLinearVelocity(id_, v);
}
vec3 RigidBody::AngularVelocity() const { return HasBody() ? World()->GetAngularVelocity(id_) : vec3(0.0f); }
void RigidBody::SetAngularVelocity(vec3 v) {
    if (auto* w = World()) w->SetAngularVelocity(id_, v);
}
void RigidBody::AddForce(vec3 f) {
    if (auto* w = World()) w->AddForce(id_, f);
}
bool RigidBody::IsKinematic() const {
    return HasBody() ? World()->IsKinematic(id_) : desc.type == phys::BodyType::Kinematic;
}
void RigidBody::SetKinematic(bool k) {
    // Kept current beside a live body because Scene reads it: Dynamic poses are written back after
    // each step, Kinematic ones only after a queued move.
    desc.type = k ? phys::BodyType::Kinematic : phys::BodyType::Dynamic;
    if (auto* w = World()) w->SetKinematic(id_, k);
}
bool RigidBody::IsHeld() const { return HasBody() && World()->IsHeld(id_); }
void RigidBody::SetHeld(bool held) {
    if (auto* w = World()) w->SetHeld(id_, held);
}
float RigidBody::Mass() const { return HasBody() ? World()->GetMass(id_) : desc.mass; }
void RigidBody::SetMass(float m) {
    desc.mass = m;
    if (auto* w = World()) w->SetMass(id_, m);
}
float RigidBody::Drag() const { return HasBody() ? World()->GetLinearDrag(id_) : desc.linearDrag; }
void RigidBody::SetDrag(float d) {
    desc.linearDrag = d;
    if (auto* w = World()) w->SetLinearDrag(id_, d);
}
void RigidBody::SetAngularDrag(float d) {
    desc.angularDrag = d;
    if (auto* w = World()) w->SetAngularDrag(id_, d);
}
void RigidBody::SetCenterOfMass(vec3 c) {
    desc.centerOfMass = c;
    if (auto* w = World()) w->SetCenterOfMass(id_, c);
}
void RigidBody::SetMaxAngularVelocity(float v) {
    desc.maxAngularVelocity = v;
    if (auto* w = World()) w->SetMaxAngularVelocity(id_, v);
}
void RigidBody::SetBounciness(float e) {
    desc.bounciness = e;
    if (auto* w = World()) w->SetBounciness(id_, e);
}
void RigidBody::Wake() {
    if (auto* w = World()) w->Wake(id_);
}

}  // namespace eng
