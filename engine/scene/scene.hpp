#pragma once
// A scene owns its objects, templates and physics world. Order within one physics step (fixed):
//   1. pending Start() calls (components added since the last step or frame)
//   2. FixedUpdate() of every component, objects in creation order, components in adding order
//   3. sequences of every component, same order: NextStep, WaitSeconds deadlines, WaitUntil
//   4. bodies moved by code are handed to the physics world; the world advances one step
//   5. body poses are written back to their objects
//   6. trigger entries, in the world's order: the trigger's components, then the entering body's
//   7. objects destroyed during the step are freed
// Order within one frame: Start() calls, the physics steps that game time requires, the screen
// UI's pointer events (enter, exit, down, up, click), Update() of every component, sequences
// waiting for NextFrame or real time, objects destroyed are freed, then a pending scene change
// takes effect.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/component_list.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_services.hpp"

namespace eng {

class Engine;
class RigidBody;
class MeshRenderer;
class SpriteRenderer;
class CameraComponent;
class LightComponent;
namespace ui {
class UiRect;
}

// The components that building a frame reads, by kind, in scene order (see ComponentList). They
// list themselves when they join the scene.
struct SceneComponentLists {
    ComponentListOf<MeshRenderer> meshRenderers;
    ComponentListOf<SpriteRenderer> spriteRenderers;
    ComponentListOf<CameraComponent> cameras;
    ComponentListOf<LightComponent> lights;
    ComponentListOf<ui::UiRect> uiRects;
};

class Scene {
public:
    Scene(Engine& engine, std::string name, std::unique_ptr<phys::World> world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }
    phys::World& Physics() const { return *world_; }
    // What the scene's builder handed its components; outlives every object of the scene.
    SceneServices& Services() { return services_; }
    const SceneServices& Services() const { return services_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A stored object: never updated, no body; copies are made with Instantiate.
    GameObject& CreateTemplate(std::string name);
    // Deep copy with components (their settings) and children; Awake runs on the copy.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, vec3 position, quat rotation, GameObject* parent = nullptr);
    // Deferred: the object (and its children) get no further callbacks or trigger events, their
    // bodies leave the simulation at once, and memory is freed at the end of the step or frame.
    void Destroy(GameObject& object);

    // Lookups skip destroyed objects and templates; inactive objects are found too.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    GameObject* FindTemplate(const std::string& name) const;
    GameObject* ObjectById(uint64_t id) const;
    GameObject* ObjectOfBody(phys::BodyId body) const;
    size_t ObjectCount() const;
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (!o->destroyed_) f(*o);
    }

    // Driven by the engine; see the order above.
    void RunPendingStarts();
    void Step();
    void Frame();
    void Quit();
    void Pause(bool paused);
    void FreeDestroyed();

    // For RigidBody and GameObject.
    void RegisterBody(RigidBody* body);
    void UnregisterBody(RigidBody* body);
    void NotifyComponentAdded(Component& c);
    void NotifyActiveChanged(GameObject& object);
    const std::vector<RigidBody*>& Bodies() const { return bodies_; }
    SceneComponentLists& Lists() { return lists_; }
    const SceneComponentLists& Lists() const { return lists_; }

private:
    GameObject& NewObject(std::string name, bool isTemplate);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, std::vector<GameObject*>& made);
    void MarkDestroyed(GameObject& object);
    void SyncBodiesToWorld();
    void SyncBodiesFromWorld();
    void DispatchTriggers();

    Engine* engine_;
    std::string name_;
    SceneServices services_;  // declared before the objects, so it is freed after them
    std::unique_ptr<phys::World> world_;
    std::vector<std::unique_ptr<GameObject>> objects_;    // creation order
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::unordered_map<uint64_t, GameObject*> byId_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startsWaiting_;  // kept between frames so a pass allocates nothing
    std::vector<RigidBody*> bodies_;
    SceneComponentLists lists_;
    uint64_t nextId_ = 1;
    bool hasDestroyed_ = false;
    bool tearingDown_ = false;
};

}  // namespace eng
