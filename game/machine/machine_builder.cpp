/*
 * Turns a machine description into live objects in a scene, in a fixed order. The description is
 * first checked as a whole, and a failed check throws before any object exists. Three passes
 * follow: parts become objects with collider, picture and rectangle; attachments add behaviours;
 * links join them, finding their partners by part name through a resolver. Inactive parts are
 * switched off last, and the name table moves into the result, which answers later lookups. The
 * making helpers rely on the check having run: unknown layers, late parents and missing custom
 * shapes are not tested again.
 */
#include "game/machine/machine_builder.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define CC_HAS_CXXABI 1
#endif

#include "engine/engine.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/scene_art.hpp"

namespace game::machine {

namespace {

namespace render = eng::render;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A type's readable name where the compiler offers one, for messages only.
std::string TypeName(const char* mangled) {
#ifdef CC_HAS_CXXABI
    int status = 0;
    // The demangler returns a buffer made with malloc, hence std::free as the deleter. On a status
    // other than 0 the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && plain) return plain.get();
#endif
    return mangled;
}

// Because this always throws, the code after a failed test can rely on the condition: Validate
// reads found->second right after checking that the parent was found.
[[noreturn]] void Fail(const MachineDesc& desc, const std::string& what) {
    throw MachineError("machine " + Quoted(desc.name) + ": " + what);
}

// Trigger is in this set but not in CanBeDrawn, and Decoration the other way round: one is felt
// and never seen, the other seen and never felt.
bool HasCollider(PartKind kind) {
    return kind == PartKind::Solid || kind == PartKind::Kinematic || kind == PartKind::Dynamic ||
           kind == PartKind::Trigger;
}

bool CanBeDrawn(PartKind kind) {
    return kind == PartKind::Solid || kind == PartKind::Kinematic || kind == PartKind::Dynamic ||
           kind == PartKind::Decoration;
}

// Builds the key a generated mesh is requested under: kind coin with 0.5 and 0.1 gives
// coin:0.5000:0.1000. Sizes that round to the same four decimals get the same key, so 0.50001 and
// 0.50002 count as one size.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ":%.4f", v);
        key += buf;
    }
    return key;
}

// Everything a description can get wrong before anything is made: names, parents, layers, the
// objects attachments are for, the settings a kind or shape needs. Checked first, so that a
// description with a naming fault leaves nothing half built in the scene.
void Validate(const MachineDesc& desc, const eng::LayerRegistry& layers) {
    // All names are collected before a parent is looked up, so the second loop can tell a parent
    // written too late from one that does not exist.
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < desc.parts.size(); ++i) {
        const PartDesc& part = desc.parts[i];
        if (part.name.empty()) Fail(desc, "part " + std::to_string(i) + " has no name");
        if (!index.emplace(part.name, i).second) Fail(desc, "part name " + Quoted(part.name) + " is used twice");
    }
    for (size_t i = 0; i < desc.parts.size(); ++i) {
        const PartDesc& part = desc.parts[i];
        const std::string who = "part " + Quoted(part.name);
        if (!part.parent.empty()) {
            auto found = index.find(part.parent);
            if (found == index.end()) Fail(desc, who + ": parent " + Quoted(part.parent) + " is no part of the machine");
            // Equality is included, so a part that names itself as its parent is refused too.
            // BuildMachine depends on this order: while it makes part 3, only parts 0 to 2 are in
            // its map.
            if (found->second >= i)
                Fail(desc, who + ": parent " + Quoted(part.parent) + " is written after it; parents come first");
            if (desc.parts[found->second].isTemplate)
                Fail(desc, who + ": parent " + Quoted(part.parent) + " is a template, which has no children");
            if (part.isTemplate) Fail(desc, who + ": a template has no parent");
        }
        // MakePart hands the index to SetLayer without a test of its own, so a negative one has to
        // be stopped here.
        if (!part.layer.empty() && layers.NameToLayer(part.layer) < 0)
            Fail(desc, who + ": unknown layer " + Quoted(part.layer));
        if (HasCollider(part.kind) && part.shape == PartShape::Custom && !part.customShape)
            Fail(desc, who + ": a custom shape needs its collider");
        if (part.look && !CanBeDrawn(part.kind)) Fail(desc, who + ": a part of this kind is never drawn");
        if (part.look && part.mesh == PartMesh::Custom && (part.meshKey.empty() || !part.makeMesh))
            Fail(desc, who + ": a custom mesh needs its key and its maker");
        // MeshOf has no generator for a custom shape and would fall through to mesh id 0.
        if (part.look && part.mesh == PartMesh::FromShape && part.shape == PartShape::Custom)
            Fail(desc, who + ": a custom shape is drawn by a custom mesh");
    }
    for (const AttachmentDesc& a : desc.attachments) {
        if (!index.count(a.object)) Fail(desc, "attachment for " + Quoted(a.object) + ": no part of that name");
        if (!a.attach && !a.link) Fail(desc, "attachment for " + Quoted(a.object) + " does nothing");
    }
}

// A box size is its full extent, so 2 by 1 by 4 becomes half extents 1, 0.5 and 2. A cylinder
// passes size.x on unhalved and halves only its height, size.y; a sphere reads size.x alone.
eng::phys::ShapePtr ColliderOf(const PartDesc& part) {
    switch (part.shape) {
        case PartShape::Box: return eng::phys::Shape::MakeBox(part.size * 0.5f);
        case PartShape::Cylinder: return eng::phys::Shape::MakeCylinder(part.size.x, part.size.y * 0.5f);
        case PartShape::Sphere: return eng::phys::Shape::MakeSphere(part.size.x);
        case PartShape::Custom: return part.customShape;
    }
    return nullptr;
}

eng::phys::BodyType BodyTypeOf(PartKind kind) {
    switch (kind) {
        case PartKind::Kinematic: return eng::phys::BodyType::Kinematic;
        case PartKind::Dynamic: return eng::phys::BodyType::Dynamic;
        // Solid and Trigger parts both become static bodies here; the isTrigger flag set in
        // MakePart is what tells them apart.
        default: return eng::phys::BodyType::Static;
    }
}

// Picks the mesh in two stages: an explicit mesh kind returns from the first switch, while
// FromShape breaks out of it and is drawn after its collider shape. The lambdas capture sizes by
// value, so they hold no reference to the part.
render::MeshId MeshOf(eng::Engine& engine, const PartDesc& part) {
    const eng::vec3 size = part.size;
    switch (part.mesh) {
        case PartMesh::RoundedBox: {
            const float radius = part.cornerRadius;
            return scenes::SharedMesh(engine, Key("rounded_box", {size.x, size.y, size.z, radius}),
                                      [size, radius] { return render::mesh::RoundedBox(size, radius); });
        }
        case PartMesh::Coin: {
            render::mesh::CoinShape coin;
            coin.radius = size.x;
            coin.thickness = size.y;
            return scenes::SharedMesh(engine, Key("coin", {size.x, size.y}), [coin] { return render::mesh::Coin(coin); });
        }
        case PartMesh::Custom: return scenes::SharedMesh(engine, part.meshKey, part.makeMesh);
        case PartMesh::FromShape: break;
    }
    switch (part.shape) {
        case PartShape::Box: {
            // Keyed by half extents, as the box colliders are sized.
            const eng::vec3 half = size * 0.5f;
            return scenes::SharedMesh(engine, Key("box", {half.x, half.y, half.z}),
                                      [size] { return render::mesh::Box(size); });
        }
        case PartShape::Cylinder:
            return scenes::SharedMesh(engine, Key("cylinder", {size.x, size.y}),
                                      [size] { return render::mesh::Cylinder(size.x, size.y); });
        case PartShape::Sphere:
            return scenes::SharedMesh(engine, Key("sphere", {size.x}), [size] { return render::mesh::Sphere(size.x); });
        case PartShape::Custom: break;
    }
    return 0;
}

eng::GameObject& MakePart(eng::Scene& scene, const PartDesc& part, eng::GameObject* parent) {
    eng::GameObject& o = part.isTemplate ? scene.CreateTemplate(part.ObjectName())
                                         : scene.CreateObject(part.ObjectName(), parent);
    if (!part.tag.empty()) o.SetTag(part.tag);
    if (!part.layer.empty()) o.SetLayer(scene.GetEngine().Layers().NameToLayer(part.layer));
    // A screen part's centre is a position for its rectangle and goes to the UiRect below; its
    // local position is left alone.
    if (part.kind != PartKind::Screen) o.SetLocalPosition(part.center);
    // An explicit orientation wins and tiltDegrees is then ignored; with neither, the object keeps
    // the rotation it was created with.
    if (part.orientation)
        o.SetLocalRotation(*part.orientation);
    else if (part.tiltDegrees != eng::vec3(0.0f))
        o.SetLocalEulerAngles(part.tiltDegrees);
    if (part.scale != eng::vec3(1.0f)) o.SetLocalScale(part.scale);

    if (HasCollider(part.kind)) {
        eng::phys::BodyDesc body;
        body.type = BodyTypeOf(part.kind);
        body.shape = ColliderOf(part);
        body.isTrigger = part.kind == PartKind::Trigger;
        body.mass = part.mass;
        body.centerOfMass = part.centerOfMass;
        body.friction = part.friction;
        body.bounciness = part.bounciness;
        body.linearDrag = part.linearDrag;
        body.angularDrag = part.angularDrag;
        body.maxAngularVelocity = part.maxAngularVelocity;
        body.continuous = part.continuous;
        body.seesSlidingEntries = part.seesSlidingEntries;
        o.AddComponent<eng::RigidBody>(body);
    }
    if (part.look) {
        auto& renderer = o.AddComponent<eng::MeshRenderer>(MeshOf(scene.GetEngine(), part), *part.look);
        renderer.instanced = part.instanced;
    }
    if (part.kind == PartKind::Screen) {
        auto& rect = o.AddComponent<eng::ui::UiRect>(eng::vec2(part.size), eng::vec2(part.center));
        if (part.stretch)
            rect.Stretch();
        else
            rect.SetAnchor(part.anchor);
    }
    return o;
}

// The machine's objects by part name; during a link it also knows whose link is asking.
class NameTable : public Resolver {
public:
    // Keeps references, not copies, so it is usable only while BuildMachine's description and map
    // are alive. A link has to take the objects it needs during its call and must not store the
    // resolver.
    NameTable(const MachineDesc& desc, const std::unordered_map<std::string, eng::GameObject*>& objects)
        : desc_(desc), objects_(objects) {}
    // Has to be called before each link, since a failed lookup names the last asker in its
    // message.
    void Asking(const std::string& who) { asking_ = who; }

    eng::GameObject& Object(const std::string& name) const override {
        auto found = objects_.find(name);
        if (found == objects_.end()) Fail(desc_, Prefix() + "asks for " + Quoted(name) + ", which is no part of the machine");
        return *found->second;
    }

protected:
    void MissingComponent(const std::string& name, const char* type) const override {
        Fail(desc_, Prefix() + "asks for the " + TypeName(type) + " of " + Quoted(name) + ", which has none");
    }

private:
    std::string Prefix() const { return "the link of " + Quoted(asking_) + " "; }
    const MachineDesc& desc_;
    const std::unordered_map<std::string, eng::GameObject*>& objects_;
    std::string asking_;
};

}  // namespace

// Serves lookups after the build, when there is no asking link to name. An unknown name throws, so
// callers have no null to test for.
eng::GameObject& BuiltMachine::Object(const std::string& name) const {
    auto found = objects_.find(name);
    if (found == objects_.end())
        throw MachineError("machine " + Quoted(machine_) + ": no part named " + Quoted(name));
    return *found->second;
}

void BuiltMachine::MissingComponent(const std::string& name, const char* type) const {
    throw MachineError("machine " + Quoted(machine_) + ": part " + Quoted(name) + " has no " + TypeName(type));
}

BuiltMachine BuildMachine(eng::Scene& scene, const MachineDesc& desc) {
    Validate(desc, scene.GetEngine().Layers());

    // Pass 1: the objects, with what the parts themselves say (collider, picture, rectangle).
    std::unordered_map<std::string, eng::GameObject*> objects;
    objects.reserve(desc.parts.size());
    for (const PartDesc& part : desc.parts) {
        eng::GameObject* parent = part.parent.empty() ? nullptr : objects.at(part.parent);
        objects.emplace(part.name, &MakePart(scene, part, parent));
    }

    // Pass 2: the behaviours and their settings, in the order written.
    for (const AttachmentDesc& a : desc.attachments)
        if (a.attach) a.attach(*objects.at(a.object));

    // Pass 3: the references between them, now that every object and component exists.
    NameTable names(desc, objects);
    for (const AttachmentDesc& a : desc.attachments) {
        if (!a.link) continue;
        names.Asking(a.object);
        a.link(*objects.at(a.object), names);
    }

    // This waits until the links are done, so no attach or link runs after its part has been
    // switched off here.
    for (const PartDesc& part : desc.parts)
        if (!part.active) objects.at(part.name)->SetActive(false);
    // The map can be moved only now, because names refers to it and the links above were its last
    // users.
    return BuiltMachine(desc.name, std::move(objects));
}

}  // namespace game::machine
