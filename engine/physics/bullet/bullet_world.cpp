#include "engine/physics/bullet/bullet_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/bullet_convert.hpp"
#include "engine/physics/bullet/contact_row_solver.hpp"
#include "engine/physics/bullet/material_combine.hpp"

namespace eng::phys {

std::unique_ptr<World> CreateBulletWorld() { return std::make_unique<bt::BulletWorld>(); }

namespace bt {

namespace {

// The constructor uses this value and SetSolverIterations uses solverIterations_, whose initial
// value in the header is the same 10; change both together.
constexpr int kDefaultSolverIterations = 10;

}  // namespace

BulletWorld::BulletWorld() {
    MaterialCombine::Acquire();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<LayerDispatcher>(config_.get(), layers_);
    coinContacts_ = std::make_unique<CoinContactAlgorithm::CreateFunc>(&penetrationSolver_, config_.get());
    for (int a : {CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE}) {
        for (int b : {CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE}) {
            if (a == BOX_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) continue;
            dispatcher_->registerCollisionCreateFunc(a, b, coinContacts_.get());
        }
    }
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<LayerFilterCallback>(layers_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<ContactRowSolver>();
    world_ = std::make_unique<TunedDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                         config_.get());
    world_->setGravity(gravity_);
    // Resting bodies keep their bounds; whoever moves one updates it.
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = kDefaultSolverIterations;
    // Warm start with the whole of last step's impulses: a contact at the bottom of a pile carries
    // the weight of every coin above it, and starting it from Bullet's default 85 % left the solver
    // to find the missing 15 % again every substep; what it did not find in its iterations was a
    // sag that kept a deep pile creeping.
    info.m_warmstartingFactor = 1;
    // Two fixed friction directions per contact, kept from step to step with their impulses: a
    // resting pile holds still instead of creeping as velocity-dependent directions wander.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                         SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
}

BulletWorld::~BulletWorld() {
    // Bodies leave the world before they die, and the world goes before the parts it points at.
    tearingDown_ = true;
    for (Slot& slot : slots_) {
        // With tearingDown_ set, removal skips WakeAround, so no body is thawed just before it is
        // destroyed.
        if (slot.record) RemoveFromWorld(*slot.record);
    }
    // The bodies die here while the shapes they point at are still held by shapes_, a member that
    // outlives this destructor body.
    slots_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    filter_.reset();
    dispatcher_.reset();
    coinContacts_.reset();
    config_.reset();
    MaterialCombine::Release();
}

// An id is good while its slot holds a record of the same generation. Generation 0 is refused
// outright, which makes a default of zero usable as "no body". The pointer stays good until
// DestroyBody, even if slots_ grows, because records live on the heap.
BodyRecord* BulletWorld::Find(BodyId id) {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.record && slot.generation == id.generation ? slot.record.get() : nullptr;
}

const BodyRecord* BulletWorld::Find(BodyId id) const { return const_cast<BulletWorld*>(this)->Find(id); }

// Takes the most recently freed slot, or appends one. The slot has no record yet, so Find answers
// null for the new id until CreateBody stores it.
BodyId BulletWorld::AllocateId() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    return BodyId{index, slots_[index].generation};
}

// Bullet puts a body's origin at its centre of mass, so the local offset is carried through the
// pose. With position (0,1,0), a quarter turn about z and centre of mass (0,0.5,0), the offset
// turns into (-0.5,0,0) and the frame's origin becomes (-0.5,1,0).
btTransform BulletWorld::ComFrame(const BodyRecord& r, glm::vec3 position, glm::quat rotation) {
    btTransform pose = ToBt(position, rotation);
    if (r.centerOfMass != glm::vec3(0.0f)) pose.setOrigin(pose * ToBt(r.centerOfMass));
    return pose;
}

glm::vec3 BulletWorld::PoseOrigin(const BodyRecord& r) { return PoseOrigin(r, r.body->getWorldTransform()); }

// Inverse of ComFrame: subtracts the turned offset. The frame at (-0.5,1,0) from a quarter turn
// about z with offset (0,0.5,0) gives (0,1,0) again.
glm::vec3 BulletWorld::PoseOrigin(const BodyRecord& r, const btTransform& frame) {
    if (r.centerOfMass == glm::vec3(0.0f)) return ToGlm(frame.getOrigin());
    return ToGlm(frame.getOrigin() - frame.getBasis() * ToBt(r.centerOfMass));
}

const btTransform& BulletWorld::MoveBase(const BodyRecord& r) {
    return r.hasMoveTarget ? r.moveTarget : r.body->getWorldTransform();
}

// Bullet derives a kinematic body's velocity from the gap between these two transforms; setting
// both keeps a jump from being read as speed.
void BulletWorld::Teleport(BodyRecord& r, const btTransform& frame) {
    r.body->setWorldTransform(frame);
    r.body->setInterpolationWorldTransform(frame);
}

// The child sits at minus the centre of mass, which cancels the shift made by ComFrame and leaves
// the geometry where the engine pose says. Either path destroys the previous wrapper, so a caller
// whose body still wears it must first move it out of offsetShape, as SetCenterOfMass does.
btCollisionShape* BulletWorld::WornShape(BodyRecord& r) {
    btCollisionShape* shape = shapes_.Get(r.shape);
    if (r.centerOfMass == glm::vec3(0.0f)) {
        r.offsetShape.reset();
        return shape;
    }
    r.offsetShape = std::make_unique<btCompoundShape>(false, 1);
    CoinContactAlgorithm::MarkOffsetWrapper(*r.offsetShape);
    r.offsetShape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(-r.centerOfMass)), shape);
    return r.offsetShape.get();
}

BodyId BulletWorld::CreateBody(const BodyDesc& desc) {
    btCollisionShape* shape = shapes_.Get(desc.shape);
    // Checked before AllocateId, so an unusable shape costs no slot.
    if (!shape) return BodyId{};
    BodyId id = AllocateId();
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& r = *record;
    r.id = id;
    r.type = desc.type;
    // Bullet can only collide a triangle mesh that does not move.
    if (desc.shape->kind == Shape::Kind::TriangleMesh) r.type = BodyType::Static;
    r.shape = desc.shape;
    // Zero, negative or NaN mass becomes 1.
    r.mass = desc.mass > 0 ? desc.mass : 1.0f;
    r.centerOfMass = r.type == BodyType::Static ? glm::vec3(0.0f) : desc.centerOfMass;
    r.linearDrag = desc.linearDrag;
    r.angularDrag = desc.angularDrag;
    r.maxAngularVelocity = desc.maxAngularVelocity;
    r.layer = std::clamp(desc.layer, 0, LayerMatrix::kLayers - 1);
    r.isTrigger = desc.isTrigger;
    r.seesSlidingEntries = desc.isTrigger && desc.seesSlidingEntries;
    r.user = desc.user;

    // Mass and inertia start at zero here; ComputeInertia and ApplyBodyType fill them in below.
    // Bullet's damping stays at zero because drag is kept in the record.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, WornShape(r));
    info.m_startWorldTransform = ComFrame(r, desc.position, desc.rotation);
    info.m_friction = desc.friction;
    info.m_restitution = desc.bounciness;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    r.body = std::make_unique<btRigidBody>(info);
    // The record is heap allocated, so this pointer survives both the move into the slot and later
    // growth of slots_.
    r.body->setUserPointer(&r);
    r.body->setUserIndex(static_cast<int>(id.index));
    ComputeInertia(r);
    if (r.type != BodyType::Static) {
        // Every moving body gets a swept test once it travels more than half its thinnest half-size
        // in a substep: a falling coin would otherwise pass through a coin in one step. Slower
        // bodies never pay for it. `continuous` asks for it from a smaller distance.
        btVector3 lo, hi;
        // Measured on the plain shape, not the offset wrapper. Half sizes 0.5, 0.1 and 0.5 give a
        // thinnest of 0.1: the sweep starts beyond 0.05 per substep, or 0.025 with `continuous`,
        // using a sphere of radius 0.09 that stays within the body.
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
        r.body->setCcdMotionThreshold(thinnest * (desc.continuous ? 0.25f : 0.5f));
        r.body->setCcdSweptSphereRadius(thinnest * 0.9f);
    }
    // ApplyBodyType clears just the kinematic and static bits, so this flag survives later type
    // changes.
    if (r.isTrigger) r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The flags must be right before AddToWorld, since Bullet sorts a body into static or moving
    // when it is added.
    ApplyBodyType(r);
    slots_[id.index].record = std::move(record);
    AddToWorld(r);
    return id;
}

void BulletWorld::ComputeInertia(BodyRecord& r) {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = shapes_.Get(r.shape);
    if (shape && shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) shape->calculateLocalInertia(r.mass, inertia);
    // A moved centre of mass turns the body about the new centre, so its inertia is the shape's taken
    // about that point (the parallel-axis shift), as runtimes that derive inertia from the colliders
    // do. Kept as the shape's own, a coin with its centre of mass 0.2 under its face turned three
    // times too easily about it: every push at its faces became a spin, the solver's contacts at the
    // faces fought each other, and a heaped pile crept forward at a few cm/s and never rested. The
    // shift's cross terms are dropped (Bullet keeps a diagonal inertia); they vanish for a centre
    // moved along one of the shape's axes, as every moved centre in the game is.
    const glm::vec3 d = r.centerOfMass;
    inertia += btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * r.mass;
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * r.mass);
    r.localInertia = inertia;
}

// Static, kinematic and frozen bodies get zero mass, which makes them immovable to the solver and
// also sets Bullet's static flag. The real mass stays in the record, and Thaw brings it back
// through ApplyBodyType.
void BulletWorld::ApplyMassProps(BodyRecord& r) {
    if (r.IsDynamic() && !r.frozen) {
        r.body->setMassProps(r.mass, r.localInertia);
    } else {
        r.body->setMassProps(0, btVector3(0, 0, 0));
    }
    r.body->updateInertiaTensor();
}

// Brings the Bullet body in line with the record's type and frozen state. It can be repeated
// without harm, and is called on creation, on adding, on type changes and by Freeze and Thaw.
void BulletWorld::ApplyBodyType(BodyRecord& r) {
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.IsStatic()) flags |= btCollisionObject::CF_STATIC_OBJECT;
    b.setCollisionFlags(flags);
    ApplyMassProps(r);
    if (r.IsStatic()) {
        // Statics never move on their own, and resting bodies never need to test against them;
        // triggers stay awake so a resting body inside one is still seen.
        b.forceActivationState(r.isTrigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    } else if (r.frozen) {
        // The force variant is needed: plain setActivationState leaves a body in
        // DISABLE_DEACTIVATION unchanged, and that is the state of an awake one.
        b.forceActivationState(ISLAND_SLEEPING);
    } else {
        // Bullet's island sleeping never settles a pushed pile and would stop kinematic bodies from
        // deriving their velocity; resting is handled per body by the world instead.
        b.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Comes after ApplyMassProps because Bullet turns the acceleration into a force with the
    // current mass: mass 2 at -9.81 gives -19.62.
    b.setGravity(r.IsDynamic() ? gravity_ : btVector3(0, 0, 0));
    if (!r.IsDynamic()) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.setInterpolationWorldTransform(b.getWorldTransform());
}

// A disabled body stays out until SetEnabled. The wake at the end searches the broadphase, which
// now holds this body too, so a frozen one wakes itself on re-entry unless it is held.
void BulletWorld::AddToWorld(BodyRecord& r) {
    if (!r.enabled) return;
    world_->addRigidBody(r.body.get());
    // addRigidBody resets the gravity of dynamic bodies and may wake statics: restate the type.
    ApplyBodyType(r);
    world_->updateSingleAabb(r.body.get());
    WakeAround(*r.body);
}

// The neighbours are looked up after removal, using the shape and transform the body still has; by
// then it can no longer find itself.
void BulletWorld::RemoveFromWorld(BodyRecord& r) {
    if (!r.body->isInWorld()) return;
    world_->removeRigidBody(r.body.get());
    // Whatever rested on it must notice it is gone.
    if (!tearingDown_) WakeAround(*r.body);
}

void BulletWorld::DestroyBody(BodyId id) {
    BodyRecord* r = Find(id);
    if (!r) return;
    RemoveFromWorld(*r);
    triggers_.Forget(id);
    Slot& slot = slots_[id.index];
    slot.record.reset();
    // Raising the generation makes every old id of this slot stale. On overflow it skips 0, which
    // Find treats as invalid: 4294967295 is followed by 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id.index);
}

bool BulletWorld::IsValid(BodyId id) const { return Find(id) != nullptr; }

void BulletWorld::SetEnabled(BodyId id, bool enabled) {
    BodyRecord* r = Find(id);
    if (!r || r->enabled == enabled) return;
    if (!enabled) {
        RemoveFromWorld(*r);
        triggers_.Forget(id);
        r->enabled = false;
    } else {
        // Set before AddToWorld, which returns at once for a disabled body.
        r->enabled = true;
        AddToWorld(*r);
    }
}

glm::vec3 BulletWorld::GetPosition(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? PoseOrigin(*r) : glm::vec3(0.0f);
}

glm::quat BulletWorld::GetRotation(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? ToGlm(r->body->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

// Places the body at once and cancels a pending move target; velocities of a dynamic body are
// kept. A held body is moved but stays frozen, as Thaw refuses it.
void BulletWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* r = Find(id);
    if (!r) return;
    const btTransform frame = ComFrame(*r, position, rotation);
    // A volume or wall carried along by its parent is placed again whenever the parent moves; one
    // placed where it already stands changes nothing for the bodies around it.
    if (!r->IsDynamic() && !r->hasMoveTarget && frame == r->body->getWorldTransform()) return;
    const bool inWorld = r->body->isInWorld();
    // A trigger pushes nothing, so moving one disturbs no resting body; what it now overlaps is
    // still reported, frozen or not.
    const bool disturbs = inWorld && !r->isTrigger;
    // Wakes those around the old place, and the second call those around the new one.
    if (disturbs) WakeAround(*r->body);
    Teleport(*r, frame);
    r->hasMoveTarget = false;
    if (r->IsDynamic()) Thaw(*r);
    // Automatic bounds updates are off for resting bodies, and ray tests and wake searches go
    // through these bounds.
    if (inWorld) world_->updateSingleAabb(r->body.get());
    if (disturbs) WakeAround(*r->body);
}

// Stores a target for the next step instead of moving now. The rotation comes from MoveBase, so
// MoveRotation followed by MovePosition in one step keeps both; the other order works too.
void BulletWorld::MovePosition(BodyId id, glm::vec3 position) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsKinematic()) return;
    const glm::quat rotation = ToGlm(MoveBase(*r).getRotation());
    r->moveTarget = ComFrame(*r, position, rotation);
    r->hasMoveTarget = true;
}

void BulletWorld::MoveRotation(BodyId id, glm::quat rotation) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsKinematic()) return;
    // Keep the engine-pose origin where it is (or is going), turning about it.
    const glm::vec3 origin = PoseOrigin(*r, MoveBase(*r));
    r->moveTarget = ComFrame(*r, origin, rotation);
    r->hasMoveTarget = true;
}

glm::vec3 BulletWorld::GetLinearVelocity(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? ToGlm(r->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void BulletWorld::SetLinearVelocity(BodyId id, glm::vec3 v) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsDynamic() || r->held) return;
    // Thaws first, as a velocity on a frozen body would move nothing. The calm count restarts as
    // well.
    Wake(id);
    r->body->setLinearVelocity(ToBt(v));
}

glm::vec3 BulletWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? ToGlm(r->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void BulletWorld::SetAngularVelocity(BodyId id, glm::vec3 w) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsDynamic() || r->held) return;
    Wake(id);
    r->body->setAngularVelocity(ToBt(w));
}

void BulletWorld::AddForce(BodyId id, glm::vec3 force) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsDynamic() || r->held) return;
    Wake(id);
    // Calls add up in the record rather than on the Bullet body.
    r->force += ToBt(force);
}

void BulletWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRecord* r = Find(id);
    // Statics are refused, which also keeps triangle meshes from being made to move.
    if (!r || r->IsStatic() || r->IsKinematic() == kinematic) return;
    r->type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // Cleared directly instead of through Thaw, since ApplyBodyType runs below in any case, in the
    // world or out of it.
    r->frozen = false;
    r->held = false;
    r->calmSteps = 0;
    r->hasMoveTarget = false;
    // The pair rules depend on the type: re-enter the broadphase.
    Reenter(*r, [&] { ApplyBodyType(*r); });
}

bool BulletWorld::IsKinematic(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r && r->IsKinematic();
}

void BulletWorld::SetHeld(BodyId id, bool held) {
    BodyRecord* r = Find(id);
    if (!r || !r->IsDynamic() || r->held == held) return;
    if (held) {
        // Frozen as a resting body is, and so without leaving the broadphase: its pairs and their
        // manifolds stay, and the release finds the pile's contacts where they were.
        if (!r->frozen) Freeze(*r);
        // Drops force gathered before the hold, so it does not fire on release.
        r->force.setZero();
        // From here Thaw returns early, so neither neighbours, Wake nor a gravity change can free
        // the body.
        r->held = true;
    } else {
        // Must come before Thaw, which ignores held bodies.
        r->held = false;
        Thaw(*r);
    }
}

bool BulletWorld::IsHeld(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r && r->held;
}

void BulletWorld::SetMass(BodyId id, float mass) {
    BodyRecord* r = Find(id);
    // Written this way round so that NaN is refused along with zero and negative values.
    if (!r || !(mass > 0)) return;
    r->mass = mass;
    ComputeInertia(*r);
    ApplyMassProps(*r);
}

float BulletWorld::GetMass(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->mass : 0.0f;
}

void BulletWorld::SetCenterOfMass(BodyId id, glm::vec3 local) {
    BodyRecord* r = Find(id);
    if (!r || r->IsStatic() || r->centerOfMass == local) return;
    // Read before the centre of mass changes, because PoseOrigin depends on it. The engine pose is
    // then rebuilt around the new centre, so the body does not appear to jump.
    const glm::vec3 position = PoseOrigin(*r);
    const glm::quat rotation = ToGlm(r->body->getWorldTransform().getRotation());
    Reenter(*r, [&] {
        r->centerOfMass = local;
        // The old wrapper goes only once the body wears the new shape.
        std::unique_ptr<btCompoundShape> old = std::move(r->offsetShape);
        r->body->setCollisionShape(WornShape(*r));
        Teleport(*r, ComFrame(*r, position, rotation));
        ComputeInertia(*r);
        ApplyMassProps(*r);
    });
}

void BulletWorld::SetLinearDrag(BodyId id, float drag) {
    // Negative or NaN drag becomes zero.
    if (BodyRecord* r = Find(id)) r->linearDrag = std::max(0.0f, drag);
}

float BulletWorld::GetLinearDrag(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->linearDrag : 0.0f;
}

void BulletWorld::SetAngularDrag(BodyId id, float drag) {
    if (BodyRecord* r = Find(id)) r->angularDrag = std::max(0.0f, drag);
}

void BulletWorld::SetMaxAngularVelocity(BodyId id, float w) {
    if (BodyRecord* r = Find(id)) r->maxAngularVelocity = std::max(0.0f, w);
}

void BulletWorld::SetBounciness(BodyId id, float e) {
    if (BodyRecord* r = Find(id)) r->body->setRestitution(std::clamp(e, 0.0f, 1.0f));
}

void BulletWorld::SetFriction(BodyId id, float f) {
    if (BodyRecord* r = Find(id)) r->body->setFriction(std::max(0.0f, f));
}

void BulletWorld::SetLayer(BodyId id, int layer) {
    BodyRecord* r = Find(id);
    layer = std::clamp(layer, 0, LayerMatrix::kLayers - 1);
    if (!r || r->layer == layer) return;
    Reenter(*r, [&] { r->layer = layer; });
}

int BulletWorld::GetLayer(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->layer : 0;
}

uint64_t BulletWorld::GetUser(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->user : 0;
}

// For a body already awake this restarts its count towards freezing; a held one stays frozen.
void BulletWorld::Wake(BodyId id) {
    BodyRecord* r = Find(id);
    if (r && r->IsDynamic()) Thaw(*r);
}

void BulletWorld::SetGravity(glm::vec3 g) {
    // Stored first, because WakeAll reaches ApplyBodyType, which hands gravity_ to each thawed
    // body.
    gravity_ = ToBt(g);
    WakeAll();
    world_->setGravity(gravity_);
    // Also reaches disabled bodies, which Bullet's world does not know about.
    for (Slot& slot : slots_) {
        if (slot.record && slot.record->IsDynamic()) slot.record->body->setGravity(gravity_);
    }
}

glm::vec3 BulletWorld::GetGravity() const { return ToGlm(gravity_); }

void BulletWorld::SetSolverIterations(int iterations) {
    solverIterations_ = std::max(1, iterations);
    world_->getSolverInfo().m_numIterations = solverIterations_;
}

void BulletWorld::SetLayerCollision(int a, int b, bool collide) {
    if (layers_.Get(a, b) == collide) return;
    layers_.Set(a, b, collide);
    // Pairs the broadphase refused before are only offered again to bodies that re-enter it.
    if (collide) ReaddLayerBodies(a, b);
}

bool BulletWorld::GetLayerCollision(int a, int b) const { return layers_.Get(a, b); }

void BulletWorld::ReaddLayerBodies(int a, int b) {
    // Walks the slots, not Bullet's own body list, so removing and adding bodies on the way does
    // not upset the loop.
    ForEachInWorld([&](BodyRecord& r) {
        if (r.layer == a || r.layer == b) Reenter(r, [] {});
    });
}

// `dir` may have any nonzero length; a zero or NaN one, or a negative distance, finds nothing.
// `hit` is written only on success.
bool BulletWorld::RayCast(glm::vec3 origin, glm::vec3 dir, float maxDistance, uint32_t layerMask,
                          RayHit& hit) const {
    const float length = glm::length(dir);
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    const glm::vec3 unit = dir / length;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, uint32_t mask)
            : ClosestRayResultCallback(from, to), mask(mask) {}
        // Replaces Bullet's group and mask test. Triggers are passed over, so a solid body behind
        // one is still found. A body on layer 3 needs bit 3, so mask 8 accepts it and mask 4 does
        // not.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyRecord* r = RecordOf(object);
            return r && !r->isTrigger && ((mask >> r->layer) & 1u);
        }
        uint32_t mask;
    };
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * maxDistance);
    Callback callback(from, to, layerMask);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.m_collisionObject) return false;
    const BodyRecord* r = RecordOf(callback.m_collisionObject);
    if (!r) return false;
    hit.body = r->id;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    // The fraction runs along the whole ray: from height 5 straight down with maxDistance 10,
    // ground at 0 is hit at 0.5, giving 5.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return true;
}

}  // namespace bt
}  // namespace eng::phys
