#pragma once
// A physics body on a scene object. Its settings (shape, type, mass, layer...) are in `desc`;
// the body is made when the component wakes, at the object's world pose and with the object's
// layer, and follows the object's active state. Dynamic and kinematic bodies write their pose back
// to the object after each step; setting the object's position or rotation teleports the body.
#include "engine/physics/physics_world.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class RigidBody : public ComponentOf<RigidBody> {
public:
    RigidBody() = default;
    explicit RigidBody(phys::BodyDesc d) : desc(std::move(d)) {}
    RigidBody(const RigidBody& o) : ComponentOf<RigidBody>(o), desc(o.desc) {}
    ~RigidBody() override;

    phys::BodyDesc desc;

    void Awake() override;
    void OnDestroy() override;

    phys::BodyId Id() const { return id_; }
    bool HasBody() const { return static_cast<bool>(id_); }

    void MovePosition(vec3 p);
    void MoveRotation(quat q);
    vec3 Velocity() const;
    void SetVelocity(vec3 v);
    vec3 AngularVelocity() const;
    void SetAngularVelocity(vec3 w);
    void AddForce(vec3 f);
    bool IsKinematic() const;
    void SetKinematic(bool k);
    // Held where it lies until released (see phys::World::SetHeld); needs a body in a world.
    bool IsHeld() const;
    void SetHeld(bool held);
    float Mass() const;
    void SetMass(float m);
    float Drag() const;
    void SetDrag(float d);
    void SetAngularDrag(float d);
    void SetCenterOfMass(vec3 c);
    void SetMaxAngularVelocity(float w);
    void SetBounciness(float e);
    void Wake();

    // Pose before the last step, for render interpolation.
    vec3 PreviousPosition() const { return prevPosition_; }
    quat PreviousRotation() const { return prevRotation_; }

private:
    friend class Scene;
    friend class GameObject;
    phys::World* World() const;
    void Create();
    void Release();

    phys::BodyId id_{};
    bool poseDirty_ = false;   // the object was moved by code since the last step
    bool moveQueued_ = false;  // MovePosition/MoveRotation called this step
    bool movedByWorld_ = false;  // this step's pose comes from the world, not from the object
    size_t bodyIndex_ = 0;     // place in the scene's body list
    vec3 prevPosition_{0.0f};
    quat prevRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 lastPosition_{0.0f};  // at the end of the last step
    quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
