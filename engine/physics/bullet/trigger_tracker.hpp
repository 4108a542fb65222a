#pragma once
// Trigger entries from exact overlaps: a trigger's contact manifolds (Bullet computes them but never
// resolves them, the trigger having no contact response) are read after each step, and the set of
// overlapping (trigger, body) pairs is diffed against the previous step's.
#include <vector>

#include "engine/physics/physics_world.hpp"

class btPersistentManifold;

namespace eng::phys::bt {

class TriggerTracker {
public:
    // Reads the manifolds of the step's (trigger, body) pairs, those with exactly one trigger, and
    // replaces Enters() with the pairs that began overlapping, sorted.
    void Update(const std::vector<const btPersistentManifold*>& triggerManifolds);
    // The body left the simulation (destroyed or disabled): forget its overlaps, so that coming back
    // reports again. Enters() is left alone, since a caller may be iterating it.
    void Forget(BodyId id);
    const std::vector<TriggerEnter>& Enters() const { return enters_; }

private:
    std::vector<TriggerEnter> previous_;
    std::vector<TriggerEnter> current_;
    std::vector<TriggerEnter> enters_;
};

}  // namespace eng::phys::bt
