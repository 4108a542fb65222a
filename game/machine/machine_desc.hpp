#pragma once
// A machine of the game (the pusher table, the slot, a lottery wheel, a smart ball table) written
// down as data: the parts it is made of, the behaviours attached to them with their settings, and
// the references between them by name. BuildMachine (machine_builder.hpp) turns a description into
// scene objects in three passes, the way a packed scene is instantiated:
//   1. every part becomes an object (parents before children, in the order written);
//   2. every attachment adds its components to its object;
//   3. every link resolves the names it asks for and wires the components together.
// Only the third pass looks anything up, so a part may refer to one written after it; a name that
// does not resolve, or resolves to the wrong kind of thing, stops the build with an error that
// names the machine, the link and the missing name.
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_frame.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::machine {

enum class PartKind {
    Solid,       // a fixed collider, drawn when it has a look
    Kinematic,   // a collider moved by code (the pusher plate, a turning reel)
    Dynamic,     // a body the simulation moves
    Trigger,     // reports what enters it, pushes nothing, never drawn
    Decoration,  // drawn, no collider
    Anchor,      // neither: a pivot or a holder for children and components
};

enum class PartShape { Box, Cylinder, Sphere };

struct PartDesc {
    std::string name;
    std::string parent;  // the name of an earlier part; empty for the scene's root
    PartKind kind = PartKind::Solid;
    PartShape shape = PartShape::Box;
    eng::vec3 center{0.0f};  // local to the parent
    // Box: full extents. Cylinder: x = radius, y = full height (along local y). Sphere: x = radius.
    eng::vec3 size{1.0f};
    eng::vec3 tiltDegrees{0.0f};  // Euler angles in the engine's convention (engine/core/math.hpp)
    std::optional<eng::render::Material> look;  // none: not drawn
    std::string layer;  // physics layer by name; empty is "Default"
    std::string tag;
    float friction = 0.5f;
    float bounciness = 0.0f;
    float mass = 1.0f;  // dynamic parts only
    bool active = true;
};

// What pass 3 hands a link: the machine's objects by name. Every lookup either succeeds or throws.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual eng::GameObject& Object(const std::string& name) const = 0;
    // The component of type T on the named object; throws when the object lacks one.
    template <class T>
    T& Get(const std::string& name) const;

protected:
    [[noreturn]] virtual void MissingComponent(const std::string& name, const char* type) const = 0;
};

// Components for one object, with their settings; `link` runs once every attachment has run.
struct AttachmentDesc {
    std::string object;
    std::function<void(eng::GameObject& object)> attach;
    std::function<void(eng::GameObject& object, const Resolver& names)> link;  // optional
};

struct MachineDesc {
    std::string name;
    std::vector<PartDesc> parts;
    std::vector<AttachmentDesc> attachments;
};

}  // namespace game::machine

#include "engine/scene/game_object.hpp"

namespace game::machine {

template <class T>
T& Resolver::Get(const std::string& name) const {
    eng::GameObject& object = Object(name);
    if (T* found = object.GetComponent<T>()) return *found;
    MissingComponent(name, typeid(T).name());
}

}  // namespace game::machine
