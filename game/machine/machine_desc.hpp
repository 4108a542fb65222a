#pragma once
// A machine of the game (the pusher table, the slot, a lottery wheel, a smart ball table) written
// down as data: the parts it is made of, the behaviours attached to them with their settings, and
// the references between them by name. BuildMachine (machine_builder.hpp) turns a description into
// scene objects in three passes, the way a packed scene is instantiated:
//   1. every part becomes an object (parents before children, in the order written), with its
//      collider, its picture or its screen rectangle;
//   2. every attachment adds its components to its object;
//   3. every link resolves the names it asks for and wires the components together.
// Only the third pass looks anything up, so a part may refer to one written after it; a name that
// does not resolve, or resolves to the wrong kind of thing, stops the build with an error that
// names the machine, the link and the missing name.
//
// Objects are made in the order the parts are written and components in the order they are added,
// and the scene runs them in that order (see engine/scene/scene.hpp): the order of a description
// is part of its behaviour.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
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
    Screen,      // a rectangle of the screen UI (see UiRect): `center` x, y is its anchored position
                 // and `size` x, y its width and height, in canvas units
};

enum class PartShape {
    Box,
    Cylinder,
    Sphere,
    Custom,  // `customShape`: a compound or hull no single primitive describes
};

// How a look is drawn. The mesh of one shape and size is made once per engine and shared.
enum class PartMesh {
    FromShape,   // the collider's own primitive (a Custom shape needs a Custom mesh)
    RoundedBox,  // a box of `size` with edges rounded by `cornerRadius`
    Coin,        // a coin of radius size.x and thickness size.y, rim and star raised
    Custom,      // `meshKey` names the mesh; `makeMesh` makes it the first time
};

struct PartDesc {
    std::string name;        // unique within the machine: what links and children refer to
    std::string objectName;  // the scene object's name when it is not `name` (alike parts, one name)
    std::string parent;      // the name of an earlier part; empty for the scene's root
    PartKind kind = PartKind::Solid;
    PartShape shape = PartShape::Box;
    eng::vec3 center{0.0f};  // local to the parent
    // Box: full extents. Cylinder: x = radius, y = full height (along local y). Sphere: x = radius.
    eng::vec3 size{1.0f};
    eng::vec3 tiltDegrees{0.0f};  // Euler angles in the engine's convention (engine/core/math.hpp)
    // A turn computed as such (an angle about an axis); when set it replaces tiltDegrees, so the
    // object gets exactly this rotation and no round trip through degrees.
    std::optional<eng::quat> orientation;
    eng::vec3 scale{1.0f};
    std::optional<eng::render::Material> look;  // none: not drawn
    PartMesh mesh = PartMesh::FromShape;
    float cornerRadius = 0.0f;                             // PartMesh::RoundedBox
    std::string meshKey;                                   // PartMesh::Custom
    std::function<eng::render::MeshData()> makeMesh;       // PartMesh::Custom
    eng::phys::ShapePtr customShape;                       // PartShape::Custom
    bool instanced = false;  // many alike (coins): drawn in one batch
    std::string layer;       // physics layer by name; empty is "Default"
    std::string tag;
    // Body settings (parts with a collider).
    float friction = 0.5f;
    float bounciness = 0.0f;
    float mass = 1.0f;  // dynamic parts only
    eng::vec3 centerOfMass{0.0f};
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // rad/s
    bool continuous = false;          // swept collision, for small fast bodies
    bool seesSlidingEntries = false;  // triggers: see bodies that slide in (eng::phys::BodyDesc)
    // Screen parts.
    eng::vec2 anchor{0.5f};  // the point of the parent's rectangle the part is placed from
    bool stretch = false;    // fills the parent's rectangle instead
    // A template is stored, not played: copies of it are made at run time (a coin, a ball). It has
    // no parent and no children.
    bool isTemplate = false;
    // Switched off once the whole machine is built and wired, as a scene saved with the object
    // inactive would be: its components wake, but start only when it is switched on.
    bool active = true;

    const std::string& ObjectName() const { return objectName.empty() ? name : objectName; }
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
    std::abort();  // not reached: MissingComponent throws
}

}  // namespace game::machine
