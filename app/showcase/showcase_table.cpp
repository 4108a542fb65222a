/*
 * Builds the table out of scene objects: static boxes for the field, walls, lip and back panel,
 * drawn-only boxes for the trim, a kinematic pusher and three rows of lamps. The boxes go through
 * one helper, which takes their meshes from the shared store and adds a static body on request.
 * Building happens once; afterwards PusherSlide moves the pusher and a single LampChase, holding
 * pointers to the lamps of all three rows, animates the lights.
 */
#include "app/showcase/showcase_table.hpp"

#include <string>

#include "app/showcase/showcase_art.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "app/showcase/showcase_motion.hpp"
#include "app/showcase/showcase_textures.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/scene_art.hpp"

namespace showcase {
namespace {

using eng::GameObject;
using eng::Scene;
using eng::vec3;
using eng::vec4;
using eng::phys::BodyDesc;
using eng::phys::BodyType;
using eng::phys::Shape;
namespace render = eng::render;
namespace mesh = eng::render::mesh;
using namespace layout;

render::Material Plastic(vec3 color, float specular = 0.5f) {
    render::Material m;
    m.color = vec4(color, 1.0f);
    m.specular = specular;
    return m;
}

render::Material Metal(vec3 color, float specular = 0.9f) {
    render::Material m = Plastic(color, specular);
    m.metallic = 1.0f;
    return m;
}

std::string RoundedKey(vec3 size, float radius) {
    return "rounded:" + std::to_string(size.x) + ":" + std::to_string(size.y) + ":" + std::to_string(size.z) + ":" +
           std::to_string(radius);
}

// A piece of the machine with a rounded-box look; `collider` gives it a static body of the same size.
GameObject& Part(Scene& scene, const char* name, vec3 center, vec3 size, float radius, const render::Material& look,
                 bool collider) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(center);
    if (collider) {
        BodyDesc d;
        d.type = BodyType::Static;
        // The shape takes half extents, while `size` is the full box.
        d.shape = Shape::MakeBox(size * 0.5f);
        d.friction = 0.5f;
        o.AddComponent<eng::RigidBody>(d);
    }
    const render::MeshId m =
        ShowcaseMesh(scene.GetEngine(), RoundedKey(size, radius), [size, radius] { return mesh::RoundedBox(size, radius); });
    o.AddComponent<eng::MeshRenderer>(m, look);
    return o;
}

// Spaces `count` lamps evenly with one on each end point: a side row of 12 runs from z -5.2 to
// 3.4, about 0.78 apart. `colorOffset` shifts where the row starts in the four colours.
void AddLampRow(Scene& scene, LampChase& chase, vec3 from, vec3 to, int count, int colorOffset) {
    static const vec3 kColors[] = {{1.0f, 0.9f, 0.25f}, {0.3f, 1.0f, 0.95f}, {1.0f, 0.35f, 0.85f}, {0.55f, 1.0f, 0.3f}};
    eng::Engine& engine = scene.GetEngine();
    const render::MeshId bulbMesh = ShowcaseMesh(engine, "lamp", [] { return mesh::Sphere(0.15f, 16, 10); });
    eng::Sprite glow;
    glow.texture = ShowcaseTexture(engine, "glow", GlowTexture);
    glow.size = eng::vec2(1.3f);
    // Glows face the player: the camera's turn about y, and its tilt so they are seen face-on.
    const eng::quat facing = eng::QuatFromEuler(vec3(kCameraEuler.x, kCameraEuler.y, 0.0f));
    for (int i = 0; i < count; ++i) {
        // A lone lamp sits at `from`, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        GameObject& lamp = scene.CreateObject("Lamp");
        lamp.SetPosition(glm::mix(from, to, t));
        render::Material lit;
        lit.emission = 1.0f;
        lit.castsShadow = false;
        auto& bulb = lamp.AddComponent<eng::MeshRenderer>(bulbMesh, lit);
        bulb.instanced = true;
        GameObject& halo = scene.CreateObject("Glow", &lamp);
        halo.SetRotation(facing);
        auto& sprite = halo.AddComponent<eng::SpriteRenderer>(glow);
        sprite.sortingOrder = 1;
        // The chase keeps raw pointers, so bulb and glow must live as long as it uses them. With
        // offset 2, lamp 0 takes the third colour and lamp 2 wraps to the first.
        chase.lamps.push_back({&bulb, &sprite, kColors[(i + colorOffset) % 4], i});
    }
}

}  // namespace

void BuildTable(Scene& scene) {
    eng::Engine& engine = scene.GetEngine();
    const float length = kTableFrontZ - kTableBackZ, centerZ = (kTableFrontZ + kTableBackZ) * 0.5f;
    const vec3 gold(1.0f, 0.8f, 0.35f), pink(1.0f, 0.2f, 0.5f);

    render::Material field = Plastic(vec3(1.0f), 0.35f);
    field.texture = ShowcaseTexture(engine, "playfield", PlayfieldTexture);
    field.textureScale = {3.0f, 4.8f};
    // Centred 0.2 below kTableTop and 0.4 thick, so the upper face lies exactly at kTableTop.
    Part(scene, "Field", vec3(0.0f, kTableTop - 0.2f, centerZ), vec3(2.0f * kTableHalfWidth, 0.4f, length), 0.06f, field,
         true);
    for (float side : {-1.0f, 1.0f}) {
        // Half the wall's 0.36 thickness is added, which puts its inner face at 3.0, flush with
        // the field's edge. The wall spans y -0.2 to 1.2, starting below the field's surface so no
        // gap opens at the foot, and the rail starts at 1.19 to overlap its top.
        const float x = side * (kTableHalfWidth + 0.18f);
        Part(scene, "Wall", vec3(x, kTableTop + kWallHeight * 0.5f - 0.2f, centerZ), vec3(0.36f, kWallHeight, length),
             0.12f, Plastic(pink, 0.7f), true);
        Part(scene, "Rail", vec3(x, kTableTop + kWallHeight - 0.14f, centerZ), vec3(0.5f, 0.14f, length + 0.2f), 0.06f,
             Metal(gold), false);
    }
    // A lip along the front edge keeps the carpet of coins on the table.
    Part(scene, "FrontLip", vec3(0.0f, kTableTop + 0.03f, kTableFrontZ + 0.05f), vec3(6.8f, 0.26f, 0.3f), 0.08f,
         Metal(gold), true);

    render::Material back = Plastic(vec3(1.0f), 0.2f);
    back.texture = ShowcaseTexture(engine, "sunburst", SunburstTexture);
    back.emission = 0.55f;
    Part(scene, "BackPanel", vec3(0.0f, 2.0f, kTableBackZ - 0.3f), vec3(6.0f, 5.0f, 0.3f), 0.1f, back, true);
    Part(scene, "BackTop", vec3(0.0f, 4.6f, kTableBackZ - 0.1f), vec3(7.0f, 0.9f, 0.8f), 0.3f,
         Plastic(vec3(0.45f, 0.15f, 0.85f), 0.8f), false);
    // The game's logo on the back panel, as a world-space picture. Turned to face the player, so
    // its +x runs toward world -x, which is the screen's right for a camera looking toward -z.
    GameObject& logo = scene.CreateObject("Logo");
    // The panel's front face is at z -5.95; the logo sits at -5.92, just in front, so the panel
    // does not hide it.
    logo.SetPosition(vec3(0.0f, 1.25f, kTableBackZ - 0.12f));
    logo.SetEulerAngles(vec3(0.0f, 180.0f, 0.0f));
    logo.SetLocalScale(vec3(0.38f));
    logo.AddComponent<eng::SpriteRenderer>(game::scenes::SharedImage(engine, game::assets::Key(game::assets::TitleImage::Logo)));

    // The cabinet below the front edge.
    Part(scene, "Cabinet", vec3(0.0f, -1.85f, kTableFrontZ + 0.25f), vec3(7.0f, 3.2f, 0.6f), 0.2f,
         Plastic(vec3(0.95f, 0.18f, 0.48f), 0.7f), false);
    Part(scene, "CabinetTrim", vec3(0.0f, -0.75f, kTableFrontZ + 0.58f), vec3(6.6f, 0.5f, 0.2f), 0.1f, Metal(gold), false);

    // The pusher: a kinematic block with a coloured band, sliding toward the heap and back.
    GameObject& pusher = Part(scene, "Pusher", vec3(0.0f, kTableTop + 0.28f, kPusherZ), vec3(5.9f, 0.56f, 2.6f), 0.1f,
                              Metal(vec3(0.6f, 0.64f, 0.74f), 1.0f), false);
    // Part can only add a static body, so the pusher declined it and gets a kinematic one here,
    // with half extents matching its 5.9 by 0.56 by 2.6 box. At the far end of its stroke the rear
    // face reaches -4.2 - 0.45 - 1.3 = -5.95, exactly the back panel's face, so a longer stroke or
    // deeper block would run into it.
    BodyDesc d;
    d.type = BodyType::Kinematic;
    d.shape = Shape::MakeBox(vec3(2.95f, 0.28f, 1.3f));
    d.friction = 0.4f;
    pusher.AddComponent<eng::RigidBody>(d);
    auto& slide = pusher.AddComponent<PusherSlide>();
    slide.stroke = kPusherStroke;
    slide.period = kPusherPeriod;
    GameObject& band = scene.CreateObject("PusherBand", &pusher);
    // Larger than the block by 0.02 on each side in x and z, so it shows around it; as a child it
    // moves along.
    band.AddComponent<eng::MeshRenderer>(
        ShowcaseMesh(engine, "pusher-band", [] { return mesh::RoundedBox(vec3(5.94f, 0.14f, 2.64f), 0.05f); }),
        Plastic(pink, 0.8f));

    GameObject& lamps = scene.CreateObject("Lamps");
    auto& chase = lamps.AddComponent<LampChase>();
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kTableHalfWidth + 0.18f);
        // The two sides start two colours apart, so lamps facing each other differ.
        AddLampRow(scene, chase, vec3(x, kTableTop + kWallHeight + 0.02f, kTableBackZ + 0.6f),
                   vec3(x, kTableTop + kWallHeight + 0.02f, kTableFrontZ - 0.4f), 12, side > 0 ? 0 : 2);
    }
    // Centred at z 4.52, just in front of the trim's face at 4.48 and at the trim's own height, so
    // the bulbs look set into it.
    AddLampRow(scene, chase, vec3(-2.8f, -0.75f, kTableFrontZ + 0.72f), vec3(2.8f, -0.75f, kTableFrontZ + 0.72f), 9, 1);
}

}  // namespace showcase
