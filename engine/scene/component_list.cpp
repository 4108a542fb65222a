/*
 * Keeps non-owning component pointers sorted by object id, then slot. Add and Remove binary search
 * on keys read through each listed component, so those keys must not change and the owning objects
 * must stay alive while listed.
 */
#include "engine/scene/component_list.hpp"

#include <algorithm>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// Object ids grow with creation, so (object id, slot) is the order of a walk of the scene.
bool ComponentList::Precedes(const Component* a, uint64_t object, uint32_t slot) {
    const uint64_t ao = a->object_->Id();
    // Slot 1 of object 3 comes before slot 2 of object 3 and before slot 0 of object 4.
    return ao < object || (ao == object && a->slot_ < slot);
}

std::vector<Component*>::iterator ComponentList::Find(const Component& c) {
    const uint64_t object = c.object_->Id();
    const uint32_t slot = c.slot_;
    return std::lower_bound(items_.begin(), items_.end(), &c,
                            [&](const Component* a, const Component*) { return Precedes(a, object, slot); });
}

void ComponentList::Add(Component& c) {
    if (items_.empty() || Precedes(items_.back(), c.object_->Id(), c.slot_)) {
        items_.push_back(&c);
        return;
    }
    auto at = Find(c);
    // Find stops at the first entry not before c, so a duplicate can only be here.
    if (at != items_.end() && *at == &c) return;
    items_.insert(at, &c);
}

void ComponentList::Remove(Component& c) {
    auto at = Find(c);
    if (at != items_.end() && *at == &c) items_.erase(at);
}

}  // namespace eng
