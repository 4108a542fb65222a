/*
 * Gives a component its way to the scene and the engine's services, all reached through the owning
 * object. GameObject::Attach sets that owner, so the accessors can't be used in a constructor. The
 * sequence runner is made on first use, and stopping sequences never creates one.
 */
#include "engine/scene/component.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

Component::~Component() = default;

Scene& Component::GetScene() const { return object_->GetScene(); }
Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }
const Clock& Component::Time() const { return GetEngine().GetClock(); }
Random& Component::Rng() const { return GetEngine().Rng(); }
const InputState& Component::Input() const { return GetEngine().Input(); }

bool Component::IsActiveAndEnabled() const {
    // A component without an owner answers false.
    return enabled && object_ && !object_->IsDestroyed() && object_->ActiveInHierarchy();
}

SequenceRunner& Component::Sequences() {
    if (!runner_) runner_ = std::make_unique<SequenceRunner>(GetEngine().GetClock());
    return *runner_;
}

SequenceHandle Component::StartSequence(Task<> task) { return Sequences().Start(std::move(task)); }

void Component::StopAllSequences() {
    if (runner_) runner_->StopAll();
}

}  // namespace eng
