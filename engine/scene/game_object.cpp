/*
 * Keeps an object's local pose and its place in the hierarchy, and derives world values from them.
 * The local setters go through OnTransformChanged, which raises the version of the object and its
 * descendants; WorldMatrix rebuilds its cache only when that version has moved. Poses also come
 * back from physics through SetPoseFromBody, which takes its own path so that the body isn't
 * marked as moved. Objects own their components, while parent and child links are plain pointers.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>

#include "engine/core/check.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

GameObject::GameObject(Scene& scene, uint64_t id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    layer_ = layer;
    if (body_ && body_->HasBody()) scene_->Physics().SetLayer(body_->Id(), layer);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The scene is told even when an inactive ancestor leaves the effective state unchanged.
    // Templates never notify it.
    if (!template_) scene_->NotifyActiveChanged(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A loop in the hierarchy would send every walk up it round for ever.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (!CC_CHECK(p != this, "an object made a child of itself or of its own descendant: " + name_)) return;
    // The world pose and the active state depend on the old parent, so they are read before the
    // links change.
    const vec3 worldPos = Position();
    const quat worldRot = Rotation();
    const bool wasActive = ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only position and rotation are kept; the local scale stays, so a scaled parent changes the
    // object's world size. Position is set first, but the order doesn't matter, as both are solved
    // against the parent alone.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        // The local values are the same, but the cached matrices were made under the old parent.
        OnTransformChanged();
    }
    // The object's own flag hasn't changed, but its new ancestors may switch it on or off.
    if (wasActive != ActiveInHierarchy() && !template_) scene_->NotifyActiveChanged(*this);
}

// Looks at direct children only and returns the first live match in child order.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

void GameObject::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    OnTransformChanged();
}

void GameObject::SetLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    OnTransformChanged();
}

void GameObject::SetLocalScale(vec3 s) {
    localScale_ = s;
    OnTransformChanged();
}

vec3 GameObject::Position() const {
    if (!parent_) return localPosition_;
    return vec3(parent_->WorldMatrix() * vec4(localPosition_, 1.0f));
}

quat GameObject::Rotation() const {
    quat q = localRotation_;
    // Ancestors multiply from the left, nearest first, giving root * ... * parent * local.
    for (const GameObject* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

vec3 GameObject::LossyScale() const {
    // Multiplies scales axis by axis and ignores rotation: 2 under a parent of 3 gives 6. Under a
    // rotated, unevenly scaled parent this is only an approximation.
    vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

const mat4& GameObject::WorldMatrix() const {
    // Every change to this object or an ancestor bumps this object's version, so a matrix made at
    // the current version is still right; parents answer from their own caches the same way.
    if (worldVersion_ != transformVersion_) {
        const mat4 local = ComposeTRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldVersion_ = transformVersion_;
    }
    return world_;
}

void GameObject::SetPosition(vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Needs a parent matrix that can be inverted, so no ancestor may have a zero scale on an axis.
    SetLocalPosition(vec3(glm::inverse(parent_->WorldMatrix()) * vec4(world, 1.0f)));
}

void GameObject::SetRotation(quat world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Equals the component's index at this point, which gives ComponentList its order within one
    // object.
    c->slot_ = static_cast<uint32_t>(components_.size());
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (auto* rb = dynamic_cast<RigidBody*>(&ref)) body_ = rb;
    // Comes last, so the scene sees the component with its owner, slot and body link already set.
    if (!template_) scene_->NotifyComponentAdded(ref);
}

void GameObject::OnTransformChanged() {
    ++transformVersion_;
    // Marks the pose as changed from outside physics; descendants with bodies get the same mark
    // through the recursion.
    if (body_) body_->poseDirty_ = true;
    for (GameObject* c : children_) c->OnTransformChanged();
}

}  // namespace eng

namespace eng {

// Converts the world pose to local values under the parent, as SetPosition and SetRotation do, but
// stores them directly.
void GameObject::SetPoseFromBody(vec3 worldPosition, quat worldRotation) {
    vec3 position = worldPosition;
    quat rotation = worldRotation;
    if (parent_) {
        position = vec3(glm::inverse(parent_->WorldMatrix()) * vec4(worldPosition, 1.0f));
        rotation = glm::inverse(parent_->Rotation()) * worldRotation;
    }
    // A body at rest reports the same pose step after step: keeping the version then keeps the
    // cached matrices of the object and its children.
    if (position == localPosition_ && rotation == localRotation_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    // Raises the version without OnTransformChanged, which would mark this object's body dirty for
    // a pose it has just reported. The children do go through it, since their own bodies haven't
    // followed this move.
    ++transformVersion_;
    for (GameObject* c : children_) c->OnTransformChanged();
}

}  // namespace eng
