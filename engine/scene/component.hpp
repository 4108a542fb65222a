#pragma once
// Behaviour attached to a GameObject. The scene calls, for components that are enabled and whose
// object is active in the hierarchy:
//   Awake()             once, when the component is added (or its object copied from a template)
//   Start()             once, before its first step or frame after it was added (scene start)
//   FixedUpdate()       every physics step
//   Update()            every frame
//   OnTriggerEnter(o)   when a body enters this object's trigger volume, or this object's body
//                       enters o's trigger volume
//   OnApplicationQuit() once, when the application quits
//   OnApplicationPause(p) when the application goes to the background (true; a phone may end it
//                       there without a quit, so this is the moment to save) and comes back (false)
// A component hosts its sequences; destroying it (with its object or its scene) ends them all.
#include <cstdint>
#include <memory>

#include "engine/sequence/sequence.hpp"

namespace eng {

class Engine;
class GameObject;
class Scene;
class Random;
struct Clock;
struct InputState;

class Component {
public:
    Component() = default;
    // Copies settings only: the copy has no owner and no sequences.
    Component(const Component&) : runner_() {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Called when the component's object is about to be destroyed (before its sequences end).
    virtual void OnDestroy() {}
    // A copy for template instantiation; see ComponentOf.
    virtual std::unique_ptr<Component> Clone() const = 0;

    GameObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Clock& Time() const;
    Random& Rng() const;
    const InputState& Input() const;

    bool enabled = true;
    bool IsActiveAndEnabled() const;

    SequenceHandle StartSequence(Task<> task);
    void StopAllSequences();
    SequenceRunner& Sequences();

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentList;
    // Kinds of component that per-frame passes read (renderers, cameras, lights, UI rectangles)
    // put themselves on the scene's lists of their kind here, so those passes never walk the whole
    // scene. The scene calls them for components of live objects only, never of templates: on
    // joining just before Awake, on leaving when the object is freed.
    virtual void OnJoinScene(Scene& /*scene*/) {}
    virtual void OnLeaveScene(Scene& /*scene*/) {}

    GameObject* object_ = nullptr;
    uint32_t slot_ = 0;  // place among its object's components, for keeping lists in scene order
    bool started_ = false;
    std::unique_ptr<SequenceRunner> runner_;
};

// Gives a component its Clone() through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
