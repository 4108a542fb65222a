#pragma once
// Named physics layers (0..31). "Default" is layer 0; the game names the others at start-up.
#include <array>
#include <string>

namespace eng {

class LayerRegistry {
public:
    static constexpr int kCount = 32;
    LayerRegistry() { names_[0] = "Default"; }
    // Returns the layer with that name, giving it the first free index if it is new; -1 when full.
    int Define(const std::string& name);
    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const { return names_.at(static_cast<size_t>(layer)); }

private:
    std::array<std::string, kCount> names_;
};

}  // namespace eng
