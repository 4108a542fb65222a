#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/core/check.hpp"
#include "engine/engine.hpp"
#include "engine/scene/rigid_body.hpp"

namespace eng {

Scene::Scene(Engine& engine, std::string name, std::unique_ptr<phys::World> world)
    : engine_(&engine), name_(std::move(name)), world_(std::move(world)) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Nothing draws a scene being taken apart; its components need not leave one by one.
    lists_ = SceneComponentLists{};
    // Nothing of this scene may resume anything of this scene while it is taken apart.
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->runner_) c->runner_->Abandon();
    for (auto& o : objects_)
        for (auto& c : o->components_) c->OnDestroy();
    // Newest first, so children and later objects go before what they were made from.
    while (!objects_.empty()) objects_.pop_back();
    templates_.clear();
    world_.reset();
}

GameObject& Scene::NewObject(std::string name, bool isTemplate) {
    auto o = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
    o->template_ = isTemplate;
    GameObject& ref = *o;
    if (isTemplate) {
        templates_.push_back(std::move(o));
    } else {
        byId_[ref.id_] = &ref;
        objects_.push_back(std::move(o));
    }
    return ref;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& o = NewObject(std::move(name), false);
    if (parent) o.SetParent(parent, false);
    return o;
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, std::vector<GameObject*>& made) {
    GameObject& copy = NewObject(original.name_, false);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    for (const auto& c : original.components_) {
        auto clone = c->Clone();
        clone->object_ = &copy;
        clone->slot_ = static_cast<uint32_t>(copy.components_.size());
        if (auto* rb = dynamic_cast<RigidBody*>(clone.get())) copy.body_ = rb;
        copy.components_.push_back(std::move(clone));
    }
    made.push_back(&copy);
    for (const GameObject* child : original.children_) CopyTree(*child, &copy, made);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    std::vector<GameObject*> made;
    GameObject& root = CopyTree(original, parent, made);
    // Wake only once the whole copy exists, so Awake can see its children.
    for (GameObject* o : made)
        for (size_t i = 0; i < o->components_.size(); ++i) NotifyComponentAdded(*o->components_[i]);
    return root;
}

GameObject& Scene::Instantiate(const GameObject& original, vec3 position, quat rotation, GameObject* parent) {
    std::vector<GameObject*> made;
    GameObject& root = CopyTree(original, parent, made);
    root.SetPosition(position);
    root.SetRotation(rotation);
    for (GameObject* o : made)
        for (size_t i = 0; i < o->components_.size(); ++i) NotifyComponentAdded(*o->components_[i]);
    return root;
}

void Scene::NotifyComponentAdded(Component& c) {
    c.OnJoinScene(*this);
    c.Awake();
    pendingStarts_.push_back(&c);
}

void Scene::MarkDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    hasDestroyed_ = true;
    if (o.body_ && o.body_->HasBody()) world_->SetEnabled(o.body_->Id(), false);
    for (GameObject* c : o.children_) MarkDestroyed(*c);
}

void Scene::Destroy(GameObject& object) {
    if (tearingDown_) return;
    // Templates live as long as their scene; destroying one means a template reached code meant
    // for its copies.
    if (!CC_CHECK(!object.template_, "a template was destroyed: " + object.name_)) return;
    MarkDestroyed(object);
}

void Scene::NotifyActiveChanged(GameObject& object) {
    if (object.destroyed_) return;
    if (object.body_ && object.body_->HasBody())
        world_->SetEnabled(object.body_->Id(), object.ActiveInHierarchy());
    for (GameObject* c : object.children_) NotifyActiveChanged(*c);
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) found.push_back(o.get());
    return found;
}

GameObject* Scene::FindTemplate(const std::string& name) const {
    for (const auto& o : templates_)
        if (o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Scene::ObjectById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

GameObject* Scene::ObjectOfBody(phys::BodyId body) const {
    if (!world_->IsValid(body)) return nullptr;
    return ObjectById(world_->GetUser(body));
}

size_t Scene::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; }));
}

void Scene::RegisterBody(RigidBody* body) {
    body->bodyIndex_ = bodies_.size();
    bodies_.push_back(body);
}

void Scene::UnregisterBody(RigidBody* body) {
    const size_t i = body->bodyIndex_;
    if (!CC_CHECK(i < bodies_.size() && bodies_[i] == body, "a rigid body unregistered that is not registered"))
        return;
    bodies_[i] = bodies_.back();
    bodies_[i]->bodyIndex_ = i;
    bodies_.pop_back();
}

void Scene::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    // Starts may add components; those start in the same pass, after the ones already waiting.
    startsWaiting_.clear();
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->object_->destroyed_) continue;
        if (!c->IsActiveAndEnabled()) {
            startsWaiting_.push_back(c);  // starts when it is first active
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Swapped, not moved: both keep their storage, so components that wait for their object to
    // become active cost no allocation frame after frame.
    pendingStarts_.swap(startsWaiting_);
    startsWaiting_.clear();
}

void Scene::Step() {
    RunPendingStarts();
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.started_ && c.enabled && !o.destroyed_) c.FixedUpdate();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o.components_.size(); ++k)
            if (auto& r = o.components_[k]->runner_) r->TickStep();
    }
    SyncBodiesToWorld();
    world_->Step(Clock::kStep);
    SyncBodiesFromWorld();
    DispatchTriggers();
    FreeDestroyed();
}

void Scene::Frame() {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.started_ && c.enabled && !o.destroyed_) c.Update();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o.components_.size(); ++k)
            if (auto& r = o.components_[k]->runner_) r->TickFrame();
    }
}

void Scene::Quit() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) o.components_[k]->OnApplicationQuit();
    }
}

void Scene::Pause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) o.components_[k]->OnApplicationPause(paused);
    }
}

void Scene::SyncBodiesToWorld() {
    for (RigidBody* b : bodies_) {
        GameObject& o = b->Object();
        b->movedByWorld_ = false;
        if (o.destroyed_) continue;
        if (b->moveQueued_) {
            b->moveQueued_ = false;
            b->poseDirty_ = false;
            b->movedByWorld_ = true;
        } else if (b->poseDirty_) {
            // Placed by code, or carried by a moving parent: a teleport, as setting a transform is.
            b->poseDirty_ = false;
            world_->SetPose(b->id_, o.Position(), o.Rotation());
        }
        if (b->desc.type == phys::BodyType::Dynamic) b->movedByWorld_ = true;
    }
}

void Scene::SyncBodiesFromWorld() {
    for (RigidBody* b : bodies_) {
        GameObject& o = b->Object();
        // Kinematic bodies that followed their object already sit where the object says.
        if (o.destroyed_ || !b->movedByWorld_ || !o.ActiveInHierarchy()) continue;
        o.SetPoseFromBody(world_->GetPosition(b->id_), world_->GetRotation(b->id_));
    }
    // Where each moving body ended the last step and this one, whoever moved it (the world or
    // code), so a frame can be drawn between the two. A pass of its own: a child's world pose is
    // right only once its parent, wherever it stands in the list, has been written back.
    for (RigidBody* b : bodies_) {
        if (b->desc.type == phys::BodyType::Static) continue;
        GameObject& o = b->Object();
        b->prevPosition_ = b->lastPosition_;
        b->prevRotation_ = b->lastRotation_;
        b->lastPosition_ = o.Position();
        b->lastRotation_ = o.Rotation();
    }
}

void Scene::DispatchTriggers() {
    // Copied: a handler may create or destroy bodies, which the world may answer by touching its list.
    const std::vector<phys::TriggerEnter> enters = world_->TriggerEnters();
    for (const phys::TriggerEnter& e : enters) {
        GameObject* trigger = ObjectOfBody(e.trigger);
        GameObject* other = ObjectOfBody(e.other);
        if (!trigger || !other) continue;
        for (size_t k = 0; k < trigger->components_.size(); ++k) {
            if (trigger->destroyed_ || other->destroyed_) break;
            Component& c = *trigger->components_[k];
            if (c.started_ && c.enabled) c.OnTriggerEnter(*other);
        }
        for (size_t k = 0; k < other->components_.size(); ++k) {
            if (trigger->destroyed_ || other->destroyed_) break;
            Component& c = *other->components_[k];
            if (c.started_ && c.enabled) c.OnTriggerEnter(*trigger);
        }
    }
}

void Scene::FreeDestroyed() {
    // OnDestroy may destroy more; a few rounds settle it.
    for (int round = 0; hasDestroyed_ && round < 16; ++round) {
        hasDestroyed_ = false;
        std::vector<std::unique_ptr<GameObject>> doomed;
        std::vector<std::unique_ptr<GameObject>> kept;
        kept.reserve(objects_.size());
        for (auto& o : objects_) (o->destroyed_ ? doomed : kept).push_back(std::move(o));
        objects_ = std::move(kept);
        for (auto& o : doomed) {
            byId_.erase(o->id_);
            if (o->parent_ && !o->parent_->destroyed_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
            }
        }
        for (auto& o : doomed)
            for (auto& c : o->components_) c->OnDestroy();
        // After OnDestroy, which may still have added components to the doomed.
        for (auto& o : doomed)
            for (auto& c : o->components_) c->OnLeaveScene(*this);
        pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                            [](Component* c) { return c->object_->destroyed_; }),
                             pendingStarts_.end());
        // Newest first: children go before their parents.
        while (!doomed.empty()) doomed.pop_back();
    }
}

}  // namespace eng
