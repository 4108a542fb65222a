#pragma once
// Builds any machine from its description (machine_desc.hpp) into a scene.
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "game/machine/machine_desc.hpp"

namespace game::machine {

// A description that cannot be built as written: a missing or repeated name, a parent written
// after its child, a link to an object or component that is not there, an unknown layer.
class MachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The objects of one built machine by part name, for whoever built it (a scene's own wiring, a
// test): the same lookups the links had, failing as loudly. Valid as long as the scene's objects.
class BuiltMachine : public Resolver {
public:
    BuiltMachine(std::string machine, std::unordered_map<std::string, eng::GameObject*> objects)
        : machine_(std::move(machine)), objects_(std::move(objects)) {}
    eng::GameObject& Object(const std::string& name) const override;
    const std::string& Machine() const { return machine_; }

protected:
    [[noreturn]] void MissingComponent(const std::string& name, const char* type) const override;

private:
    std::string machine_;
    std::unordered_map<std::string, eng::GameObject*> objects_;
};

// The three passes of machine_desc.hpp. Throws MachineError naming the machine and the fault; a
// scene whose build threw is not to be played. Layers are looked up by name in the engine's
// registry, so the game names its layers before it builds its scenes.
BuiltMachine BuildMachine(eng::Scene& scene, const MachineDesc& desc);

}  // namespace game::machine
