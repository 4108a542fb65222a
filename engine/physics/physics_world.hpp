#pragma once
// The physics server: rigid bodies, triggers, layers and ray casts behind one interface, so the
// scene layer never sees the library that simulates them. World units are metres, time is the
// fixed physics step handed to Step(); Y is up.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::phys {

// Generational handle: a stale id (its body destroyed) is rejected, never aliased to a new body.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = invalid
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId a, BodyId b) { return a.index == b.index && a.generation == b.generation; }
    friend bool operator!=(BodyId a, BodyId b) { return !(a == b); }
};

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

struct Shape;
using ShapePtr = std::shared_ptr<const Shape>;

// Shapes are immutable and shared: a thousand coins use one coin shape.
struct Shape {
    enum class Kind : uint8_t { Box, Sphere, Cylinder, ConvexHull, Compound, TriangleMesh };
    struct Child {
        ShapePtr shape;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Cylinder
    float halfHeight = 0.5f;      // Cylinder, its axis is local Y
    std::vector<glm::vec3> points;     // ConvexHull, TriangleMesh vertices
    std::vector<uint32_t> indices;     // TriangleMesh, three per triangle (static bodies only)
    std::vector<Child> children;       // Compound

    static ShapePtr MakeBox(glm::vec3 halfExtents);
    static ShapePtr MakeSphere(float radius);
    static ShapePtr MakeCylinder(float radius, float halfHeight);
    static ShapePtr MakeConvexHull(std::vector<glm::vec3> points);
    static ShapePtr MakeCompound(std::vector<Child> children);
    static ShapePtr MakeTriangleMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
};

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    ShapePtr shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;                       // dynamic bodies only
    glm::vec3 centerOfMass{0.0f};            // in body space
    float friction = 0.5f;
    float bounciness = 0.0f;                 // restitution, 0..1
    float linearDrag = 0.0f;                 // v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;               // w *= 1 / (1 + drag * dt) each step
    float maxAngularVelocity = 7.0f;         // rad/s, clamped after each step
    int layer = 0;                           // 0..31, see World::SetLayerCollision
    bool isTrigger = false;                  // reports entries, pushes nothing
    // Triggers: also see a body that slides in along the face its overlap was first found on (a
    // ball rolling into a pocket on a floor). Off, a trigger sees such a body only once it stops
    // sliding; the pusher table's volumes were laid out and timed with that, so it is asked for.
    bool seesSlidingEntries = false;
    bool continuous = false;                 // swept collision for fast small bodies
    uint64_t user = 0;                       // opaque to the world; the scene keeps its object id here
};

struct TriggerEnter {
    BodyId trigger;
    BodyId other;
};

struct RayHit {
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

struct StepStats {
    int awakeBodies = 0;
    int frozenBodies = 0;
    // Resting on a moving body and moved with it instead of solved. The Bullet world carries none
    // yet: every body on a moving deck is solved.
    int carriedBodies = 0;
    int contacts = 0;
    float deepestPenetration = 0.0f;
    // Where the last step's time went, for profiling (wall-clock, so not deterministic).
    float collisionMs = 0.0f;
    float solverMs = 0.0f;
};

class World {
public:
    virtual ~World() = default;

    virtual BodyId CreateBody(const BodyDesc& desc) = 0;
    // Safe at any time, including inside a trigger callback: the body stops reporting at once.
    virtual void DestroyBody(BodyId id) = 0;
    virtual bool IsValid(BodyId id) const = 0;
    // A disabled body is out of the simulation (no contacts, no triggers) but keeps its state.
    virtual void SetEnabled(BodyId id, bool enabled) = 0;

    virtual glm::vec3 GetPosition(BodyId id) const = 0;
    virtual glm::quat GetRotation(BodyId id) const = 0;
    // Teleport: no sweep, no push; velocities kept.
    virtual void SetPose(BodyId id, glm::vec3 position, glm::quat rotation) = 0;
    // Kinematic bodies: reach this pose by the end of the next Step(), pushing what they meet.
    virtual void MovePosition(BodyId id, glm::vec3 position) = 0;
    virtual void MoveRotation(BodyId id, glm::quat rotation) = 0;

    virtual glm::vec3 GetLinearVelocity(BodyId id) const = 0;
    virtual void SetLinearVelocity(BodyId id, glm::vec3 v) = 0;
    virtual glm::vec3 GetAngularVelocity(BodyId id) const = 0;
    virtual void SetAngularVelocity(BodyId id, glm::vec3 w) = 0;
    // Continuous force (N) applied over the next step; accumulates until then.
    virtual void AddForce(BodyId id, glm::vec3 force) = 0;

    virtual void SetKinematic(BodyId id, bool kinematic) = 0;
    virtual bool IsKinematic(BodyId id) const = 0;
    // A held dynamic body keeps its pose, takes no part in the solver and stands as solid as a
    // static to the others; nothing wakes it and its velocity cannot be set, until it is released.
    // Unlike turning it kinematic, holding keeps the body's pairs and contacts, so holding and
    // releasing a whole pile costs no more than an ordinary step and the pile resumes as it was.
    // A released body starts at rest. Holding anything but a dynamic body does nothing.
    virtual void SetHeld(BodyId id, bool held) = 0;
    virtual bool IsHeld(BodyId id) const = 0;
    virtual void SetMass(BodyId id, float mass) = 0;
    virtual float GetMass(BodyId id) const = 0;
    virtual void SetCenterOfMass(BodyId id, glm::vec3 local) = 0;
    virtual void SetLinearDrag(BodyId id, float drag) = 0;
    virtual float GetLinearDrag(BodyId id) const = 0;
    virtual void SetAngularDrag(BodyId id, float drag) = 0;
    virtual void SetMaxAngularVelocity(BodyId id, float w) = 0;
    virtual void SetBounciness(BodyId id, float e) = 0;
    virtual void SetFriction(BodyId id, float f) = 0;
    virtual void SetLayer(BodyId id, int layer) = 0;
    virtual int GetLayer(BodyId id) const = 0;
    virtual uint64_t GetUser(BodyId id) const = 0;
    // Wakes a body that the world froze or put to sleep.
    virtual void Wake(BodyId id) = 0;

    virtual void SetGravity(glm::vec3 g) = 0;
    virtual glm::vec3 GetGravity() const = 0;
    virtual void SetSolverIterations(int iterations) = 0;
    // Whether bodies on layers a and b touch (and trigger) each other; symmetric; all pairs on by default.
    virtual void SetLayerCollision(int a, int b, bool collide) = 0;
    virtual bool GetLayerCollision(int a, int b) const = 0;

    // Advances by dt. Afterwards TriggerEnters() holds the entries that began in this step, in a
    // deterministic order; a body that leaves and comes back reports again.
    virtual void Step(float dt) = 0;
    virtual const std::vector<TriggerEnter>& TriggerEnters() const = 0;

    // Nearest non-trigger hit along origin + t*dir, t in [0, maxDistance]; layerMask bit i = layer i.
    virtual bool RayCast(glm::vec3 origin, glm::vec3 dir, float maxDistance, uint32_t layerMask,
                         RayHit& hit) const = 0;

    virtual StepStats Stats() const = 0;
};

// The real world, on Bullet.
std::unique_ptr<World> CreateBulletWorld();

}  // namespace eng::phys
