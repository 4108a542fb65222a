#pragma once
// A scene object: name, tag, layer, active flag, parent and children, a transform (see
// engine/core/math.hpp for the conventions) and components. Objects are owned by their scene and
// never move in memory while they live; destroy them through Scene::Destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class RigidBody;

class GameObject {
public:
    GameObject(Scene& scene, uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint64_t Id() const { return id_; }
    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool IsTemplate() const { return template_; }

    // Hierarchy. SetParent keeps the world pose when keepWorld is true.
    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    void SetParent(GameObject* parent, bool keepWorld = true);
    GameObject* FindChild(const std::string& name) const;

    // Transform: local values are relative to the parent; world values are derived.
    vec3 LocalPosition() const { return localPosition_; }
    quat LocalRotation() const { return localRotation_; }
    vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(vec3 p);
    void SetLocalRotation(quat q);
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalScale(vec3 s);

    vec3 Position() const;
    quat Rotation() const;
    vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    vec3 LossyScale() const;
    // Kept until the transform of this object or an ancestor changes.
    const mat4& WorldMatrix() const;
    void SetPosition(vec3 world);
    void SetRotation(quat world);
    void SetEulerAngles(vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    vec3 Forward() const { return eng::Forward(Rotation()); }
    vec3 Right() const { return eng::Right(Rotation()); }
    vec3 Up() const { return eng::Up(Rotation()); }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    RigidBody* Body() const { return body_; }

    // Bumped whenever this object's local transform, or that of an ancestor, changes.
    uint64_t TransformVersion() const { return transformVersion_; }

private:
    friend class Scene;
    friend class RigidBody;
    void Attach(std::unique_ptr<Component> c);
    void OnTransformChanged();
    // The physics step moved this object's body: update the transform without marking it moved.
    void SetPoseFromBody(vec3 worldPosition, quat worldRotation);

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool template_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};
    uint64_t transformVersion_ = 0;
    mutable uint64_t worldVersion_ = ~uint64_t{0};  // the version world_ was made at
    mutable mat4 world_{1.0f};
    std::vector<std::unique_ptr<Component>> components_;
    RigidBody* body_ = nullptr;
};

}  // namespace eng
