#pragma once
// Builds any machine from its description (machine_desc.hpp) into a scene.
#include <stdexcept>
#include <string>

#include "game/machine/machine_desc.hpp"

namespace game::machine {

// A description that cannot be built as written: a missing or repeated name, a parent written
// after its child, a link to an object or component that is not there, an unknown layer.
class MachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three passes of machine_desc.hpp. Throws MachineError naming the machine and the fault; a
// scene whose build threw is not to be played.
void BuildMachine(eng::Scene& scene, const MachineDesc& desc);

}  // namespace game::machine
