#pragma once
// The physics server on Bullet. One BulletWorld owns every Bullet object it creates; bodies are
// addressed by generational ids so a stale id is answered "invalid", never mistaken for a new body.
//
// How a step runs (bullet_world_step.cpp): two substeps, kinematic bodies moved along their path in
// each; collision detection once, at the start of the step, its contacts refreshed for the second
// substep; the solver on every substep. Flat cylinders get a closed-form contact path
// (coin_contact_algorithm.hpp), resting bodies are frozen one by one (bullet_world_rest.cpp), and
// trigger entries come from exact contact manifolds (trigger_tracker.hpp).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include "engine/physics/bullet/body_record.hpp"
#include "engine/physics/bullet/coin_contact_algorithm.hpp"
#include "engine/physics/bullet/bullet_shapes.hpp"
#include "engine/physics/bullet/layer_rules.hpp"
#include "engine/physics/bullet/trigger_tracker.hpp"
#include "engine/physics/bullet/tuned_dynamics_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace eng::phys::bt {

class BulletWorld final : public World {
public:
    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    BodyId CreateBody(const BodyDesc& desc) override;
    void DestroyBody(BodyId id) override;
    bool IsValid(BodyId id) const override;
    void SetEnabled(BodyId id, bool enabled) override;

    glm::vec3 GetPosition(BodyId id) const override;
    glm::quat GetRotation(BodyId id) const override;
    void SetPose(BodyId id, glm::vec3 position, glm::quat rotation) override;
    void MovePosition(BodyId id, glm::vec3 position) override;
    void MoveRotation(BodyId id, glm::quat rotation) override;

    glm::vec3 GetLinearVelocity(BodyId id) const override;
    void SetLinearVelocity(BodyId id, glm::vec3 v) override;
    glm::vec3 GetAngularVelocity(BodyId id) const override;
    void SetAngularVelocity(BodyId id, glm::vec3 w) override;
    void AddForce(BodyId id, glm::vec3 force) override;

    void SetKinematic(BodyId id, bool kinematic) override;
    bool IsKinematic(BodyId id) const override;
    void SetHeld(BodyId id, bool held) override;
    bool IsHeld(BodyId id) const override;
    void SetMass(BodyId id, float mass) override;
    float GetMass(BodyId id) const override;
    void SetCenterOfMass(BodyId id, glm::vec3 local) override;
    void SetLinearDrag(BodyId id, float drag) override;
    float GetLinearDrag(BodyId id) const override;
    void SetAngularDrag(BodyId id, float drag) override;
    void SetMaxAngularVelocity(BodyId id, float w) override;
    void SetBounciness(BodyId id, float e) override;
    void SetFriction(BodyId id, float f) override;
    void SetLayer(BodyId id, int layer) override;
    int GetLayer(BodyId id) const override;
    uint64_t GetUser(BodyId id) const override;
    void Wake(BodyId id) override;

    void SetGravity(glm::vec3 g) override;
    glm::vec3 GetGravity() const override;
    void SetSolverIterations(int iterations) override;
    void SetLayerCollision(int a, int b, bool collide) override;
    bool GetLayerCollision(int a, int b) const override;

    void Step(float dt) override;
    const std::vector<TriggerEnter>& TriggerEnters() const override { return triggers_.Enters(); }

    bool RayCast(glm::vec3 origin, glm::vec3 dir, float maxDistance, uint32_t layerMask,
                 RayHit& hit) const override;

    StepStats Stats() const override { return stats_; }

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<BodyRecord> record;
    };

    BodyRecord* Find(BodyId id);
    const BodyRecord* Find(BodyId id) const;
    BodyId AllocateId();

    // Bullet's centre-of-mass frame from the engine pose and back.
    static btTransform ComFrame(const BodyRecord& r, glm::vec3 position, glm::quat rotation);
    static glm::vec3 PoseOrigin(const BodyRecord& r);
    static glm::vec3 PoseOrigin(const BodyRecord& r, const btTransform& frame);
    // The frame a kinematic move starts from: the one already asked for this step, or the current.
    static const btTransform& MoveBase(const BodyRecord& r);
    static void Teleport(BodyRecord& r, const btTransform& frame);
    // The body's shape, inside an offset wrapper (made here) when its centre of mass is moved.
    btCollisionShape* WornShape(BodyRecord& r);

    void AddToWorld(BodyRecord& r);
    void RemoveFromWorld(BodyRecord& r);
    void ApplyBodyType(BodyRecord& r);  // mass, flags and activation for r.type
    void ApplyMassProps(BodyRecord& r);
    void ComputeInertia(BodyRecord& r);
    void ReaddLayerBodies(int a, int b);
    // Takes the body out of the broadphase for `change` when it is in the world, so its pairs are
    // made again under the new rules.
    template <typename Change>
    void Reenter(BodyRecord& r, Change&& change) {
        const bool inWorld = r.body->isInWorld();
        if (inWorld) RemoveFromWorld(r);
        change();
        if (inWorld) AddToWorld(r);
    }
    template <typename Visit>
    void ForEachInWorld(Visit&& visit) {
        for (Slot& slot : slots_) {
            if (slot.record && slot.record->body->isInWorld()) visit(*slot.record);
        }
    }

    void Substep(float h, int index, int count);
    void UpdateResting();
    void Freeze(BodyRecord& r);
    void Thaw(BodyRecord& r);
    // Wakes frozen bodies whose bounds meet the object's (or the box): something changed there.
    void WakeAround(const btCollisionObject& object);
    void WakeInBox(const btVector3& lo, const btVector3& hi);
    void WakeAll();
    // Clears the warm-start impulses a thaw has made stale; run before the step's first substep.
    void ForgetWarmStartsOfWoken(float dt);
    void ApplyDragAndLimits(float dt);
    void UpdateStats();

    // Declared in the order they must be built; the destructor tears down in reverse by hand.
    LayerMatrix layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    btGjkEpaPenetrationDepthSolver penetrationSolver_;
    std::unique_ptr<CoinContactAlgorithm::CreateFunc> coinContacts_;
    std::unique_ptr<LayerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<LayerFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<TunedDynamicsWorld> world_;
    ShapeCache shapes_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    TriggerTracker triggers_;
    StepStats stats_;
    btVector3 gravity_{0, -9.81f, 0};
    int substeps_ = 2;
    int solverIterations_ = 10;
    bool tearingDown_ = false;
    std::vector<BodyRecord*> movers_;  // kinematic bodies moving this step
    std::vector<BodyRecord*> pushed_;  // dynamic bodies with a force this step
    std::vector<BodyRecord*> toThaw_;
    std::vector<BodyId> woken_;            // thawed since the last step began
    std::vector<BodyRecord*> checking_, next_, seen_;  // ForgetWarmStartsOfWoken's walk
    // Gathered by UpdateResting for the squeeze rule and the step's statistics.
    std::vector<const btPersistentManifold*> mixedPairs_;    // a frozen body with an awake one
    std::vector<const btPersistentManifold*> triggerPairs_;  // a trigger with a body
    struct ContactTally {
        int penetrating = 0;   // contact points of solid pairs below zero distance
        btScalar deepest = 0;  // the most negative distance among them
    } contactTally_;
    int awakeCount_ = 0;
    int frozenCount_ = 0;
};

}  // namespace eng::phys::bt
