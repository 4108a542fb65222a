// The cabinet round the pusher table, as decoration (nothing here has a collider, so the coins play
// exactly as on the bare table): chrome caps on the walls with a neon strip under each, purple
// flanks with gold trim, a chrome lip on the front glass, a marquee with the game's name on the win
// box above the slot, and a ring of bulbs that CabinetLamps drives. One palette throughout: deep
// purple body, chrome and gold metal, magenta and cyan light.
#include <string>

#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/scene_art.hpp"
#include "game/assets/table_finish_textures.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/pusher/cabinet_lamps.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/pusher/table_layout.hpp"

namespace game {

namespace {

using eng::vec3;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using scenes::Attach;
using scenes::Link;
using scenes::Paint;
using scenes::Rgb;

namespace palette {
inline const vec4 kBody = Rgb(0x2B0F57);
inline const vec4 kChrome = Rgb(0xA9B1C4);
inline const vec4 kGold = Rgb(0xFFC83A);
inline const vec4 kMagenta = Rgb(0xFF4FD8);
inline const vec4 kCyan = Rgb(0x3FE6FF);
}  // namespace palette

eng::render::Material Chrome() { return Paint(palette::kChrome, 0.95f, 1.0f); }
eng::render::Material Gold() { return Paint(palette::kGold, 0.9f, 1.0f); }
eng::render::Material Neon(vec4 color) {
    eng::render::Material m = Paint(color);
    m.emission = 1.0f;
    m.castsShadow = false;
    return m;
}

PartDesc& Decor(MachineDesc& d, std::string name, vec3 center, vec3 size, const eng::render::Material& look,
                float corner = 0.0f, std::string parent = {}) {
    PartDesc p = scenes::BoxPart(std::move(name), PartKind::Decoration, center, size * 0.5f);
    p.look = look;
    p.parent = std::move(parent);
    if (corner > 0.0f) {
        p.mesh = machine::PartMesh::RoundedBox;
        p.cornerRadius = corner;
    }
    d.parts.push_back(p);
    return d.parts.back();
}

// The camera's turn, so world pictures face the player from the home camera.
eng::quat FacingHome() { return eng::QuatFromEuler(vec3(table::CAMERA_PITCH, table::CAMERA_YAW, 0.0f)); }

void AddWallsAndFlanks(MachineDesc& d) {
    using namespace table;
    const float back = FIELD_BACK_Z, front = FRONT_EDGE_Z + POCKET_DEPTH + 0.3f;
    const float length = front - back, mid = (front + back) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const char* tag = side < 0 ? "Right" : "Left";
        // A chrome cap along the top of the wall, a neon strip under its inner edge.
        Decor(d, std::string("WallCap") + tag, vec3(s * (HALF_WIDTH + 0.3f), SIDE_WALL_TOP + 0.06f, mid),
              vec3(0.6f, 0.12f, length + 0.08f), Chrome(), 0.05f)
            .objectName = "WallCap";
        Decor(d, std::string("RailNeon") + tag, vec3(s * (HALF_WIDTH + 0.012f), SIDE_WALL_TOP - 0.1f, mid),
              vec3(0.03f, 0.07f, length - 0.1f), Neon(side < 0 ? palette::kCyan : palette::kMagenta))
            .objectName = "RailNeon";
        // The cabinet's flank outside the wall, down to the floor, with a gold band along it.
        Decor(d, std::string("Flank") + tag, vec3(s * (HALF_WIDTH + 1.05f), -0.2f, mid),
              vec3(0.5f, 4.2f, length + 0.2f), Paint(palette::kBody, 0.6f), 0.12f)
            .objectName = "Flank";
        Decor(d, std::string("FlankTrim") + tag, vec3(s * (HALF_WIDTH + 1.05f), 1.95f, mid),
              vec3(0.56f, 0.12f, length + 0.26f), Gold(), 0.05f)
            .objectName = "FlankTrim";
    }
    // The front glass gets a chrome lip, the cabinet under it an apron with a neon line.
    const float frontZ = FRONT_EDGE_Z + POCKET_DEPTH + 0.15f;
    Decor(d, "FrontLip", vec3(0.0f, FRONT_WALL_TOP + 0.05f, frontZ), vec3(2.0f * HALF_WIDTH + 1.6f, 0.1f, 0.38f), Chrome(),
          0.04f);
    Decor(d, "Apron", vec3(0.0f, (POCKET_BOTTOM - 1.2f + FRONT_WALL_TOP - 1.1f) * 0.5f, frontZ + 0.3f),
          vec3(2.0f * HALF_WIDTH + 2.6f, 1.2f, 0.3f), Paint(palette::kBody, 0.6f), 0.1f);
    Decor(d, "ApronNeon", vec3(0.0f, FRONT_WALL_TOP - 1.15f, frontZ + 0.46f), vec3(2.0f * HALF_WIDTH + 1.8f, 0.05f, 0.02f),
          Neon(palette::kMagenta));
}

// The game's name on the win box, so it rises with the box when coins are paid out.
void AddMarquee(MachineDesc& d) {
    Decor(d, "MarqueeBoard", vec3(0.0f, 1.12f, 0.49f), vec3(3.4f, 0.86f, 0.06f), Paint(palette::kBody, 0.5f), 0.05f,
          "WinBoxParent");
    Decor(d, "MarqueeFrame", vec3(0.0f, 1.12f, 0.46f), vec3(3.56f, 1.0f, 0.04f), Gold(), 0.05f, "WinBoxParent");
    PartDesc logo = scenes::AnchorPart("MarqueeLogo", vec3(0.0f, 1.13f, 0.53f), "WinBoxParent");
    logo.orientation = eng::QuatFromEuler(vec3(20.0f, 180.0f, 0.0f));
    logo.scale = vec3(0.2f);
    d.parts.push_back(logo);
    d.attachments.push_back(Attach<eng::SpriteRenderer>("MarqueeLogo", [](eng::SpriteRenderer& sprite, eng::GameObject& o) {
        sprite.sprite = scenes::SharedImage(o.GetScene().GetEngine(), assets::Key(assets::TitleImage::Logo));
        sprite.sortingOrder = 1;
    }));
}

// Bulbs along both wall caps and the front lip, numbered round the cabinet for the chase: up the
// left wall from the front, across the back is the win box's, so the run comes down the right
// wall and along the front.
void AddLamps(MachineDesc& d) {
    using namespace table;
    static const vec4 kColors[] = {palette::kGold, palette::kMagenta, palette::kCyan};
    std::vector<std::string> names;
    auto lamp = [&](vec3 where) {
        const int place = static_cast<int>(names.size());
        const std::string name = "CabinetLamp" + std::to_string(place);
        PartDesc bulb;
        bulb.name = name;
        bulb.objectName = "CabinetLamp";
        bulb.kind = PartKind::Decoration;
        bulb.shape = machine::PartShape::Sphere;
        bulb.size = vec3(0.085f);
        bulb.center = where;
        bulb.look = Neon(kColors[place % 3]);
        bulb.instanced = true;
        d.parts.push_back(bulb);
        PartDesc halo = scenes::AnchorPart(name + "Halo", vec3(0.0f), name);
        halo.objectName = "CabinetLampHalo";
        halo.orientation = FacingHome();
        d.parts.push_back(halo);
        d.attachments.push_back(Attach<eng::SpriteRenderer>(name + "Halo", [](eng::SpriteRenderer& sprite, eng::GameObject& o) {
            sprite.sprite = scenes::HaloSprite(o.GetScene().GetEngine(), 0.62f);
            sprite.sortingOrder = 2;
        }));
        names.push_back(name);
    };
    const float back = FIELD_BACK_Z + 0.5f, front = FRONT_EDGE_Z + POCKET_DEPTH;
    const int perSide = 14;
    const float capTop = SIDE_WALL_TOP + 0.16f;
    for (int i = 0; i < perSide; ++i)
        lamp(vec3(HALF_WIDTH + 0.3f, capTop, front - (front - back) * static_cast<float>(i) / (perSide - 1)));
    for (int i = 0; i < perSide; ++i)
        lamp(vec3(-(HALF_WIDTH + 0.3f), capTop, back + (front - back) * static_cast<float>(i) / (perSide - 1)));
    const int across = 9;
    for (int i = 0; i < across; ++i) {
        const float x = -(HALF_WIDTH - 0.3f) + 2.0f * (HALF_WIDTH - 0.3f) * static_cast<float>(i) / (across - 1);
        lamp(vec3(x, FRONT_WALL_TOP + 0.14f, FRONT_EDGE_Z + POCKET_DEPTH + 0.15f));
    }

    d.parts.push_back(scenes::AnchorPart("CabinetLamps"));
    d.attachments.push_back(Attach<CabinetLamps>("CabinetLamps"));
    d.attachments.push_back(Link<CabinetLamps>("CabinetLamps", [names](CabinetLamps& lamps, const machine::Resolver& r) {
        lamps.lamps.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            CabinetLamps::Lamp l;
            l.bulb = &r.Get<eng::MeshRenderer>(names[i]);
            l.halo = &r.Get<eng::SpriteRenderer>(names[i] + "Halo");
            l.color = vec3(kColors[i % 3]);
            l.place = static_cast<int>(i);
            lamps.lamps.push_back(l);
        }
    }));
}

}  // namespace

void AddTableCabinet(MachineDesc& desc) {
    AddWallsAndFlanks(desc);
    AddMarquee(desc);
    AddLamps(desc);
}

void AddCoinFinish(MachineDesc& desc) {
    for (PartDesc& part : desc.parts) {
        if (part.name != "Coin" || !part.isTemplate || !part.look) continue;
        // The coin factory's colours are the paint of each type; struck metal under the cabinet's
        // lamps shows them brighter, with a sharp highlight and the face's relief.
        part.look->specular = 0.55f;
        part.look->metallic = 1.0f;
        part.look->colorScale = 1.4f;
    }
    desc.attachments.push_back({"Coin", [](eng::GameObject& coin) {
                                    if (auto* look = coin.GetComponent<eng::MeshRenderer>())
                                        look->material.texture = scenes::CoinFaceTexture(coin.GetScene().GetEngine());
                                },
                                {}});
}

}  // namespace game
