// The smart ball table's bodies and pictures: the shared frame, then what the table file puts on
// the field (nails, rails, pockets with their gates and faces, lamps).
#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/scene_art.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/smartball/sm_delete.hpp"
#include "game/smartball/sm_trigger.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_frame.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

namespace fr = smartball::frame;
using eng::vec3;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::Resolver;
using scenes::Attach;
using scenes::BoxPart;
using scenes::Link;
using scenes::Paint;
using scenes::Rgb;
using smartball::SmartBallTable;

constexpr float kPi = 3.14159265f;
constexpr float kGateSlopeDegrees = 20.0f;  // a shut flap slopes so that balls roll off it
constexpr float kGateThickness = 0.2f;
constexpr float kCupWall = 0.3f;
constexpr float kTriggerInset = 0.45f;  // a pocket counts a ball this far inside its mouth
constexpr float kDrainDepth = 0.35f;    // the back of a cup, where a counted ball leaves
constexpr float kDecalY = 0.012f;       // pictures painted on the board

eng::quat Yaw(float radians) { return glm::angleAxis(radians, vec3(0.0f, 1.0f, 0.0f)); }

PartDesc Solid(std::string name, const char* objectName, vec3 center, vec3 half, eng::render::Material look,
               float friction = 0.2f) {
    PartDesc p = BoxPart(std::move(name), PartKind::Solid, center, half);
    p.objectName = objectName;
    p.look = look;
    p.friction = friction;
    return p;
}

// A trigger volume of the table. Balls roll into them along the board, so they see a body that
// slides in, not only one that stops in them.
PartDesc Volume(std::string name, vec3 center, vec3 half) {
    PartDesc p = BoxPart(std::move(name), PartKind::Trigger, center, half);
    p.seesSlidingEntries = true;
    return p;
}

PartDesc Post(std::string name, float x, float z, float radius, eng::render::Material look) {
    PartDesc p;
    p.name = std::move(name);
    p.objectName = "Nail";
    p.tag = Globals::TAG_NAIL;
    p.kind = PartKind::Solid;
    p.shape = machine::PartShape::Cylinder;
    p.center = vec3(x, fr::PART_HEIGHT * 0.5f, z);
    p.size = vec3(radius, fr::PART_HEIGHT, radius);
    p.look = look;
    p.friction = 0.1f;
    return p;
}

// A rail between two points on the board, with round ends so no ball can rest on a flat tip.
void AddRail(MachineDesc& d, const std::string& name, float x0, float z0, float x1, float z1, float thickness,
             const eng::render::Material& look) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float length = std::hypot(dx, dz);
    PartDesc p = Solid(name, "Rail", vec3((x0 + x1) * 0.5f, fr::PART_HEIGHT * 0.5f, (z0 + z1) * 0.5f),
                       vec3(length * 0.5f, fr::PART_HEIGHT * 0.5f, thickness * 0.5f), look);
    p.orientation = Yaw(std::atan2(-dz, dx));
    d.parts.push_back(p);
    d.parts.push_back(Post(name + ":tip0", x0, z0, thickness * 0.5f, look));
    d.parts.push_back(Post(name + ":tip1", x1, z1, thickness * 0.5f, look));
}

// A picture lying on the board, its top toward the launcher.
PartDesc Decal(std::string name, float x, float z, float width, eng::vec2 spriteSize, std::string parent = {}) {
    PartDesc p;
    p.name = std::move(name);
    p.parent = std::move(parent);
    p.kind = PartKind::Anchor;
    p.center = vec3(x, kDecalY, z);
    p.tiltDegrees = vec3(90.0f, 0.0f, 0.0f);
    const float s = spriteSize.x > 0.0f ? width / spriteSize.x : 1.0f;
    p.scale = vec3(s, s, 1.0f);
    return p;
}

machine::AttachmentDesc DecalSprite(const std::string& object, assets::ImageKey key) {
    return Attach<eng::SpriteRenderer>(object, [key](eng::SpriteRenderer& sprite, eng::GameObject& o) {
        sprite.sprite = scenes::SharedImage(o.GetScene().GetEngine(), key);
    });
}

eng::vec2 SpriteSizeOf(assets::ImageKey key) {
    const assets::ImageSize px = assets::SizeOf(key);
    return eng::vec2(static_cast<float>(px.width), static_cast<float>(px.height)) / 100.0f;
}

eng::render::Material Glass(int color, float alpha) {
    eng::render::Material m = Paint(Rgb(color, alpha), 0.9f);
    m.transparent = true;
    m.castsShadow = false;
    return m;
}

void AddCameraAndLight(MachineDesc& d, const SmartBallTable& table) {
    PartDesc camera = scenes::AnchorPart("Main Camera", vec3(0.0f, 47.0f, 4.0f));
    camera.tiltDegrees = vec3(70.0f, 0.0f, 0.0f);
    d.parts.push_back(camera);
    const eng::vec4 sky = Rgb(table.colors.sky);
    d.attachments.push_back(Attach<eng::CameraComponent>("Main Camera", [sky](eng::CameraComponent& c, eng::GameObject&) {
        c.fieldOfView = 60.0f;
        c.clearColor = sky;
    }));
    PartDesc light = scenes::AnchorPart("Light");
    light.tiltDegrees = vec3(62.0f, 20.0f, 0.0f);
    d.parts.push_back(light);
    d.attachments.push_back(Attach<eng::LightComponent>("Light", [](eng::LightComponent& l, eng::GameObject&) {
        l.color = vec3(1.0f, 0.97f, 0.92f);
        l.ambient = vec3(0.4f, 0.38f, 0.45f);
    }));
}

void AddFrame(MachineDesc& d, const SmartBallTable& table) {
    const auto board = Paint(Rgb(table.colors.board), 0.3f);
    const auto rail = Paint(Rgb(table.colors.wall), 0.5f, 0.2f);
    const float back = fr::TRAY_BACK_Z + 0.5f, front = fr::BOARD_FRONT_Z;
    const float midZ = (back + front) * 0.5f, halfZ = (back - front) * 0.5f;
    d.parts.push_back(Solid("Board", "Board", vec3(0.0f, -0.5f, midZ), vec3(fr::HALF_WIDTH + fr::RAIL_THICKNESS, 0.5f, halfZ), board));
    const float railX = fr::HALF_WIDTH + fr::RAIL_THICKNESS * 0.5f;
    const vec3 sideHalf(fr::RAIL_THICKNESS * 0.5f, fr::RAIL_HEIGHT * 0.5f, halfZ);
    d.parts.push_back(Solid("RailLeft", "Rail", vec3(-railX, fr::RAIL_HEIGHT * 0.5f, midZ), sideHalf, rail));
    d.parts.push_back(Solid("RailRight", "Rail", vec3(railX, fr::RAIL_HEIGHT * 0.5f, midZ), sideHalf, rail));
    const vec3 acrossHalf(fr::HALF_WIDTH, fr::RAIL_HEIGHT * 0.5f, fr::RAIL_THICKNESS * 0.5f);
    d.parts.push_back(Solid("RailTop", "Rail", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, fr::TOP_RAIL_Z), acrossHalf, rail));
    d.parts.push_back(Solid("RailTray", "Rail", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, fr::TRAY_BACK_Z), acrossHalf, rail));
    d.parts.push_back(Solid("RailFront", "Rail", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, front - fr::RAIL_THICKNESS * 0.5f), acrossHalf, rail));

    // The guard lets launched balls through (they are on the launch layer until the entry line)
    // and stops any that bounce back up from reaching the launcher again.
    PartDesc guard = Solid("Guard", "Guard", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, fr::GUARD_Z), vec3(fr::HALF_WIDTH, fr::RAIL_HEIGHT * 0.5f, 0.1f),
                           Glass(table.colors.wall, 0.18f));
    guard.layer = LAYER_SMART_GUARD;
    d.parts.push_back(guard);
    d.parts.push_back(Volume("EntryLine", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, fr::ENTRY_Z),
                              vec3(fr::HALF_WIDTH, fr::RAIL_HEIGHT * 0.5f, 0.4f)));
    d.attachments.push_back(Attach<Sm_WallTrigger>("EntryLine"));

    // Under the last row: every ball no pocket took.
    d.parts.push_back(Volume("Gutter", vec3(0.0f, fr::RAIL_HEIGHT * 0.5f, fr::GUTTER_Z),
                              vec3(fr::HALF_WIDTH, fr::RAIL_HEIGHT * 0.5f, 0.6f)));
    d.attachments.push_back(Attach<Sm_Delete>("Gutter", [](Sm_Delete& drain, eng::GameObject&) { drain.where = "out"; }));
    // Credited balls drop into the tray behind the top rail and roll away into the hopper.
    const float trayMid = (fr::TOP_RAIL_Z + fr::TRAY_BACK_Z) * 0.5f;
    const float trayHalf = (fr::TRAY_BACK_Z - fr::TOP_RAIL_Z) * 0.5f - fr::RAIL_THICKNESS * 0.5f - 0.05f;
    d.parts.push_back(Volume("TrayDrain", vec3(0.0f, 0.3f, trayMid), vec3(fr::HALF_WIDTH, 0.3f, trayHalf)));
    d.attachments.push_back(Attach<Sm_Delete>("TrayDrain", [](Sm_Delete& drain, eng::GameObject&) { drain.where = "tray"; }));
}

void AddField(MachineDesc& d, const SmartBallTable& table) {
    const auto nail = Paint(Rgb(table.colors.nail), 0.8f, 0.9f);
    const auto rail = Paint(Rgb(table.colors.wall), 0.5f, 0.2f);
    int n = 0;
    // Each nail wears a bright round head, wider than the nail, so the field's pins read on a
    // phone even where the nail itself is only a pixel or two; the head touches nothing.
    const auto head = Paint(Rgb(0xFFF1B0), 0.9f, 0.6f);
    for (const smartball::TableNail& nl : table.nails) {
        const std::string name = "nail" + std::to_string(n++);
        d.parts.push_back(Post(name, nl.x, nl.z, nl.radius, nail));
        PartDesc cap;
        cap.name = name + ":head";
        cap.objectName = "NailHead";
        cap.kind = PartKind::Decoration;
        cap.shape = machine::PartShape::Cylinder;
        cap.center = vec3(nl.x, fr::PART_HEIGHT + 0.02f, nl.z);
        cap.size = vec3(nl.radius * 2.2f, 0.04f, nl.radius * 2.2f);
        cap.look = head;
        cap.instanced = true;
        d.parts.push_back(cap);
    }
    n = 0;
    for (const smartball::TableWall& w : table.walls) AddRail(d, "rail" + std::to_string(n++), w.x0, w.z0, w.x1, w.z1, w.thickness, rail);
    n = 0;
    for (const smartball::TableLamp& l : table.lamps) {
        PartDesc lamp;
        lamp.name = "lamp" + std::to_string(n++);
        lamp.objectName = "Lamp";
        lamp.kind = PartKind::Decoration;
        lamp.shape = machine::PartShape::Cylinder;
        lamp.center = vec3(l.x, 0.01f, l.z);
        lamp.size = vec3(l.radius, 0.02f, l.radius);
        lamp.look = Paint(Rgb(l.color), 0.6f);
        d.parts.push_back(lamp);
    }
}

// A flap hanging from a hinge line over the mouth it shuts, from one corner of the mouth to the
// other. Shut, it reaches the board and slopes with the mouth, so that a ball meeting it rolls off
// its low end; opening turns it about the hinge line, which lifts its lower edge clear of balls.
void AddGate(MachineDesc& d, const std::string& gate, vec3 low, vec3 high, const eng::render::Material& look) {
    const vec3 span = high - low;
    const float length = glm::length(span);
    const vec3 mid = (low + high) * 0.5f;
    PartDesc hinge = scenes::AnchorPart("hinge:" + gate, vec3(mid.x, fr::GATE_HINGE_Y, mid.z));
    hinge.orientation = Yaw(std::atan2(-span.z, span.x));
    d.parts.push_back(hinge);

    PartDesc flap;
    flap.name = GatePartName(gate);
    flap.objectName = "Gate";
    flap.parent = hinge.name;
    flap.kind = PartKind::Kinematic;
    flap.shape = machine::PartShape::Custom;
    eng::phys::Shape::Child plate;
    plate.shape = eng::phys::Shape::MakeBox(vec3(length * 0.5f, fr::GATE_HINGE_Y * 0.5f, kGateThickness * 0.5f));
    plate.position = vec3(0.0f, -fr::GATE_HINGE_Y * 0.5f, 0.0f);
    flap.customShape = eng::phys::Shape::MakeCompound({plate});
    flap.friction = 0.1f;
    d.parts.push_back(flap);

    PartDesc face = BoxPart("flap:" + gate, PartKind::Decoration, vec3(0.0f, -fr::GATE_HINGE_Y * 0.5f, 0.0f),
                            vec3(length * 0.5f, fr::GATE_HINGE_Y * 0.5f, kGateThickness * 0.5f));
    face.parent = flap.name;
    face.look = look;
    d.parts.push_back(face);
}

void AddPocket(MachineDesc& d, const smartball::TablePocket& p, const SmartBallTable& table) {
    const auto cup = Paint(Rgb(table.colors.accent), 0.5f, 0.3f);
    const float halfW = p.width * 0.5f;
    const float backZ = p.z - p.depth;
    const float sideX = halfW + kCupWall * 0.5f;
    // A gated mouth slopes up to the right, as its shut flap does.
    const float rise = p.shutBy.empty() ? 0.0f : smartball::GatedMouthRise(p.width);
    const float leftTop = p.z, rightTop = p.z + rise;
    auto side = [&](const char* name, float x, float top) {
        const float length = top - backZ;
        d.parts.push_back(Solid(name + p.name, "Cup", vec3(x, fr::PART_HEIGHT * 0.5f, top - length * 0.5f),
                                vec3(kCupWall * 0.5f, fr::PART_HEIGHT * 0.5f, length * 0.5f), cup));
    };
    side("cupL:", p.x - sideX, leftTop);
    side("cupR:", p.x + sideX, rightTop);
    d.parts.push_back(Solid("cupB:" + p.name, "Cup", vec3(p.x, fr::PART_HEIGHT * 0.5f, backZ - kCupWall * 0.5f),
                            vec3(halfW + kCupWall, fr::PART_HEIGHT * 0.5f, kCupWall * 0.5f), cup));
    d.parts.push_back(Post("cupTipL:" + p.name, p.x - sideX, leftTop, kCupWall * 0.5f, cup));
    d.parts.push_back(Post("cupTipR:" + p.name, p.x + sideX, rightTop, kCupWall * 0.5f, cup));
    if (!p.shutBy.empty())
        AddGate(d, p.shutBy, vec3(p.x - sideX, 0.0f, leftTop), vec3(p.x + sideX, 0.0f, rightTop), Glass(table.colors.accent, 0.45f));

    // The count covers the cup from just inside the mouth; the drain, the last bit of the back,
    // lies far enough behind the count's front that a ball always meets the count first.
    const std::string pocket = PocketPartName(p.name);
    const float countFront = p.z - kTriggerInset;
    d.parts.push_back(Volume(pocket, vec3(p.x, fr::PART_HEIGHT * 0.5f, (countFront + backZ) * 0.5f),
                              vec3(halfW - 0.02f, fr::PART_HEIGHT * 0.5f, (countFront - backZ) * 0.5f)));
    d.parts.back().objectName = "Pocket";
    const std::string drain = "drain:" + p.name;
    d.parts.push_back(Volume(drain, vec3(p.x, fr::PART_HEIGHT * 0.5f, backZ + kDrainDepth * 0.5f),
                              vec3(halfW - 0.02f, fr::PART_HEIGHT * 0.5f, kDrainDepth * 0.5f)));
    const std::string where = p.name;
    d.attachments.push_back(Attach<Sm_Delete>(drain, [where](Sm_Delete& dr, eng::GameObject&) { dr.where = where; }));

    // Its face on the cup's floor; a fever pocket also shows its countdown behind the cup.
    const assets::ImageKey faceKey{assets::ImageSet::PocketFace, static_cast<int>(p.kind)};
    const std::string face = "face:" + p.name;
    d.parts.push_back(Decal(face, p.x, p.z - p.depth * 0.5f, std::min(p.width, p.depth) * 0.95f, SpriteSizeOf(faceKey)));
    d.attachments.push_back(DecalSprite(face, faceKey));
    const bool fever = FeverLimitSeconds(p.kind) > 0;
    if (fever) {
        const assets::ImageKey zero{assets::ImageSet::Digit, 0};
        for (int i = 0; i < 2; ++i) {
            const std::string digit = "digit" + std::to_string(i) + ":" + p.name;
            d.parts.push_back(Decal(digit, p.x + (i == 0 ? -0.4f : 0.4f), backZ - 1.0f, 0.8f, SpriteSizeOf(zero)));
            d.attachments.push_back(DecalSprite(digit, zero));
        }
    }

    const POCKET_TYPE kind = p.kind;
    const std::string name = p.name;
    d.attachments.push_back(Attach<Sm_Trigger>(pocket, [kind, name, fever](Sm_Trigger& t, eng::GameObject& o) {
        eng::Engine& engine = o.GetScene().GetEngine();
        t.pocketType = kind;
        t.pocketName = name;
        if (fever) {
            for (int digit = 0; digit < 10; ++digit)
                t.beforeChangeSprite.push_back(scenes::SharedImage(engine, {assets::ImageSet::Digit, digit}));
        } else if (const std::optional<POCKET_TYPE> other = PocketPartner(kind)) {
            const POCKET_TYPE first = IsFirstOfPair(kind) ? kind : *other;
            const POCKET_TYPE second = IsFirstOfPair(kind) ? *other : kind;
            t.beforeChangeSprite.push_back(scenes::SharedImage(engine, {assets::ImageSet::PocketFace, static_cast<int>(first)}));
            t.afterChangeSprite.push_back(scenes::SharedImage(engine, {assets::ImageSet::PocketFace, static_cast<int>(second)}));
        }
    }));
    const std::vector<std::string> gates = p.gates;
    const bool alternates = PocketPartner(kind).has_value();
    d.attachments.push_back(Link<Sm_Trigger>(pocket, [gates, name, fever, alternates](Sm_Trigger& t, const Resolver& names) {
        for (const std::string& g : gates) t.actionObject.push_back(&names.Object(GatePartName(g)));
        if (fever) {
            for (int i = 0; i < 2; ++i)
                t.changeSpriteObj.push_back(&names.Get<eng::SpriteRenderer>("digit" + std::to_string(i) + ":" + name));
        } else if (alternates) {
            t.changeSpriteObj.push_back(&names.Get<eng::SpriteRenderer>("face:" + name));
        }
    }));
}

}  // namespace

std::string PocketPartName(const std::string& pocket) { return "pocket:" + pocket; }
std::string GatePartName(const std::string& gate) { return "gate:" + gate; }

void AddSmartBallGeometry(MachineDesc& d, const SmartBallTable& table) {
    AddCameraAndLight(d, table);
    AddFrame(d, table);
    AddField(d, table);
    for (const smartball::TablePocket& p : table.pockets) AddPocket(d, p, table);
}

}  // namespace game
