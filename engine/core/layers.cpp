/*
 * Maps layer names to indices by linear search over a fixed table, in which an empty string marks
 * a free slot.
 */
#include "engine/core/layers.hpp"

namespace eng {

int LayerRegistry::Define(const std::string& name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    for (int i = 1; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)].empty()) {
            names_[static_cast<size_t>(i)] = name;
            return i;
        }
    }
    return -1;
}

int LayerRegistry::NameToLayer(const std::string& name) const {
    // Free slots hold empty names, so without this check an empty name would match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

}  // namespace eng
