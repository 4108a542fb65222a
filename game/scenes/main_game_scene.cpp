#include "game/scenes/main_game_scene.hpp"

#include "game/lottery/lottery_stand_in.hpp"
#include "game/scenes/slot_machine_objects.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/frontend/digit_system.hpp"
#include "game/frontend/info_manager.hpp"
#include "game/pusher/coin_ledger.hpp"
#include "game/pusher/delete_wall.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/pusher.hpp"
#include "game/scenes/scene_art.hpp"
#include "game/scenes/scene_audio.hpp"
#include "game/scenes/scene_prewarm.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/table_layout.hpp"
#include "game/scenes/table_setup.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

using eng::GameObject;
using eng::Scene;
using eng::vec2;
using eng::vec3;
using eng::vec4;
using eng::phys::BodyDesc;
using eng::phys::BodyType;
using eng::phys::Shape;
namespace render = eng::render;

render::Material Paint(vec4 color, float specular = 0.2f, float metallic = 0.0f) {
    render::Material m;
    m.color = color;
    m.specular = specular;
    m.metallic = metallic;
    return m;
}

vec4 Rgb(int hex, float alpha = 1.0f) {
    return vec4(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                static_cast<float>(hex & 0xFF) / 255.0f, alpha);
}

std::string BoxKey(vec3 half) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "box:%.4f:%.4f:%.4f", half.x, half.y, half.z);
    return buf;
}

render::MeshId BoxMesh(eng::Engine& engine, vec3 half) {
    return scenes::SharedMesh(engine, BoxKey(half), [half] { return render::mesh::Box(half * 2.0f); });
}

// A fixed box of the machine: collider and picture.
GameObject& StaticBox(Scene& scene, const char* name, vec3 center, vec3 half, const render::Material* look,
                      eng::quat rotation = eng::quat(1.0f, 0.0f, 0.0f, 0.0f), int layer = 0,
                      float friction = table::COIN_FRICTION) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(center);
    o.SetRotation(rotation);
    o.SetLayer(layer);
    BodyDesc d;
    d.type = BodyType::Static;
    d.shape = Shape::MakeBox(half);
    d.friction = friction;
    o.AddComponent<eng::RigidBody>(d);
    if (look) o.AddComponent<eng::MeshRenderer>(BoxMesh(scene.GetEngine(), half), *look);
    return o;
}

// A trigger volume (no picture).
GameObject& Volume(Scene& scene, const char* name, vec3 center, vec3 half) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(center);
    BodyDesc d;
    d.type = BodyType::Static;
    d.shape = Shape::MakeBox(half);
    d.isTrigger = true;
    o.AddComponent<eng::RigidBody>(d);
    return o;
}

// A picture without a collider.
GameObject& Decor(Scene& scene, const char* name, GameObject* parent, vec3 localCenter, vec3 half,
                  const render::Material& look) {
    GameObject& o = scene.CreateObject(name, parent);
    o.SetLocalPosition(localCenter);
    o.AddComponent<eng::MeshRenderer>(BoxMesh(scene.GetEngine(), half), look);
    return o;
}

void BuildCameraAndLight(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition(vec3(table::CAMERA_X, table::CAMERA_Y, table::CAMERA_Z));
    camera.SetEulerAngles(vec3(table::CAMERA_PITCH, table::CAMERA_YAW, 0.0f));
    auto& settings = camera.AddComponent<eng::CameraComponent>();
    settings.fieldOfView = 60.0f;
    settings.clearColor = Rgb(0x1A0B2E);

    GameObject& light = scene.CreateObject("Light");
    light.SetEulerAngles(vec3(58.0f, 165.0f, 0.0f));
    auto& l = light.AddComponent<eng::LightComponent>();
    l.color = vec3(1.0f, 0.96f, 0.9f);
    l.ambient = vec3(0.38f, 0.34f, 0.42f);
}

void BuildField(Scene& scene) {
    using namespace table;
    const render::Material field = Paint(Rgb(0x2A1B5E), 0.35f);
    const render::Material wall = Paint(Rgb(0xFF4FA3), 0.4f);
    const render::Material gold = Paint(Rgb(0xFFCF33), 0.7f, 0.8f);
    const render::Material glass = [] {
        render::Material m = Paint(Rgb(0x9FE8FF, 0.16f), 0.9f);
        m.transparent = true;
        m.castsShadow = false;
        return m;
    }();

    // The floor under the pusher and the field, ending at the front edge. It is thick, so that a
    // coin the pile presses into it is pushed back up, never out through its underside.
    const float floorLength = FRONT_EDGE_Z - FIELD_BACK_Z;
    const float floorHalf = 0.5f * (FIELD_TOP - (POCKET_BOTTOM - 0.4f));
    StaticBox(scene, "Field", vec3(0.0f, FIELD_TOP - floorHalf, FIELD_BACK_Z + floorLength * 0.5f),
              vec3(HALF_WIDTH + 0.3f, floorHalf, floorLength * 0.5f), &field);

    // Side walls along the whole machine, the pockets included.
    const float wallBack = FIELD_BACK_Z, wallFront = FRONT_EDGE_Z + POCKET_DEPTH + 0.3f;
    const float wallBottom = POCKET_BOTTOM - 0.4f;
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (HALF_WIDTH + 0.4f);
        StaticBox(scene, side < 0 ? "WallRight" : "WallLeft",
                  vec3(x, (wallBottom + SIDE_WALL_TOP) * 0.5f, (wallBack + wallFront) * 0.5f),
                  vec3(0.4f, (SIDE_WALL_TOP - wallBottom) * 0.5f, (wallFront - wallBack) * 0.5f), &wall);
        // Leaning outward over the wall, so the jackpot rain beyond the wall slides back in.
        const float lean = std::atan2(SLANT_OUT, SLANT_TOP - SIDE_WALL_TOP);
        const float slantHalfHeight = 0.5f * std::hypot(SLANT_OUT, SLANT_TOP - SIDE_WALL_TOP);
        const vec3 slantCenter(static_cast<float>(side) * (HALF_WIDTH + 0.5f * SLANT_OUT + 0.1f),
                               (SIDE_WALL_TOP + SLANT_TOP) * 0.5f, (SLANT_FRONT_Z + SLANT_BACK_Z) * 0.5f);
        const eng::quat tilt = glm::angleAxis(static_cast<float>(-side) * lean, vec3(0.0f, 0.0f, 1.0f));
        StaticBox(scene, side < 0 ? "SlantRight" : "SlantLeft", slantCenter,
                  vec3(0.08f, slantHalfHeight, (SLANT_FRONT_Z - SLANT_BACK_Z) * 0.5f), &glass, tilt);
    }

    // Below the front edge: pocket floor, front wall, and the dividers between win and sides.
    const float pocketMidZ = FRONT_EDGE_Z + POCKET_DEPTH * 0.5f;
    StaticBox(scene, "PocketFloor", vec3(0.0f, POCKET_BOTTOM - 0.2f, pocketMidZ),
              vec3(HALF_WIDTH + 0.3f, 0.2f, POCKET_DEPTH * 0.5f + 0.3f), &field);
    StaticBox(scene, "FrontWall", vec3(0.0f, (POCKET_BOTTOM + FRONT_WALL_TOP) * 0.5f, FRONT_EDGE_Z + POCKET_DEPTH + 0.15f),
              vec3(HALF_WIDTH + 0.3f, (FRONT_WALL_TOP - POCKET_BOTTOM) * 0.5f, 0.15f), &glass);
    for (int side = -1; side <= 1; side += 2) {
        StaticBox(scene, "PocketDivider",
                  vec3(static_cast<float>(side) * WIN_HALF_WIDTH, (POCKET_BOTTOM + POCKET_TOP) * 0.5f, pocketMidZ),
                  vec3(0.04f, (POCKET_TOP - POCKET_BOTTOM) * 0.5f, POCKET_DEPTH * 0.5f), &gold);
    }

    // The back wall's bar sweeps the deck; the guard above it stops thrown coins.
    const float wallZ = BACK_WALL_FRONT_Z - BACK_WALL_THICKNESS * 0.5f;
    StaticBox(scene, "BackBar", vec3(0.0f, (BACK_BAR_BOTTOM + BACK_BAR_TOP) * 0.5f, wallZ),
              vec3(HALF_WIDTH, (BACK_BAR_TOP - BACK_BAR_BOTTOM) * 0.5f, BACK_WALL_THICKNESS * 0.5f), &gold);
    const int guardLayer = scene.GetEngine().Layers().NameToLayer(LAYER_THROW_GUARD);
    StaticBox(scene, "ThrowGuard", vec3(0.0f, (BACK_BAR_TOP + GUARD_TOP) * 0.5f, wallZ),
              vec3(HALF_WIDTH, (GUARD_TOP - BACK_BAR_TOP) * 0.5f, BACK_WALL_THICKNESS * 0.5f), &glass,
              eng::quat(1.0f, 0.0f, 0.0f, 0.0f), guardLayer > 0 ? guardLayer : 0);
    // Behind the guard, the sides beyond the chute are closed, so nothing thrown over the bar
    // is ever out of reach.
    const float behindLength = BACK_WALL_FRONT_Z - BACK_WALL_THICKNESS - CHUTE_BACK_Z;
    StaticBox(scene, "BackShelf", vec3(0.0f, GUARD_TOP + 0.05f, CHUTE_BACK_Z + behindLength * 0.5f),
              vec3(HALF_WIDTH, 0.05f, behindLength * 0.5f + 0.01f), nullptr);
}

void BuildChute(Scene& scene) {
    using namespace table;
    const render::Material chute = Paint(Rgb(0xFFB020), 0.6f, 0.6f);
    const render::Material rail = Paint(Rgb(0x22D3FF), 0.5f);
    const float length = std::hypot(BACK_WALL_FRONT_Z - CHUTE_BACK_Z, ChuteY(CHUTE_BACK_Z) - CHUTE_EXIT_Y);
    const float angle = std::atan(CHUTE_SLOPE);
    const float midZ = (BACK_WALL_FRONT_Z + CHUTE_BACK_Z) * 0.5f;
    const float thickness = 0.1f;
    // The plate's top surface passes through ChuteY; its centre sits half a thickness below it.
    const vec3 normal(0.0f, std::cos(angle), std::sin(angle));
    const vec3 center = vec3(0.0f, ChuteY(midZ), midZ) - normal * (thickness * 0.5f);
    const eng::quat tilt = glm::angleAxis(angle, vec3(1.0f, 0.0f, 0.0f));
    StaticBox(scene, "WinChute", center, vec3(CHUTE_HALF_WIDTH, thickness * 0.5f, length * 0.5f), &chute, tilt, 0,
              CHUTE_FRICTION);
    for (int side = -1; side <= 1; side += 2) {
        const vec3 c = center + vec3(static_cast<float>(side) * (CHUTE_HALF_WIDTH + 0.05f), 0.0f, 0.0f) +
                       normal * (CHUTE_WALL_HEIGHT * 0.5f);
        StaticBox(scene, "ChuteRail", c, vec3(0.05f, CHUTE_WALL_HEIGHT * 0.5f + thickness, length * 0.5f), &rail,
                  tilt);
    }
    StaticBox(scene, "ChuteBack", vec3(0.0f, ChuteY(CHUTE_BACK_Z) + 0.6f, CHUTE_BACK_Z - 0.1f),
              vec3(HALF_WIDTH, 1.2f, 0.1f), &rail);
}

void BuildPusher(Scene& scene) {
    using namespace table;
    GameObject& pusher = scene.CreateObject("Pusher");
    const float halfHeight = (DECK_TOP - PUSHER_BOTTOM) * 0.5f;
    pusher.SetPosition(vec3(0.0f, PUSHER_BOTTOM + halfHeight, PUSHER_CENTER_Z));
    const vec3 half(PUSHER_HALF_WIDTH, halfHeight, PUSHER_LENGTH * 0.5f);
    BodyDesc d;
    d.type = BodyType::Kinematic;
    d.shape = Shape::MakeBox(half);
    d.friction = COIN_FRICTION;
    pusher.AddComponent<eng::RigidBody>(d);
    pusher.AddComponent<eng::MeshRenderer>(BoxMesh(scene.GetEngine(), half), Paint(Rgb(0xDDE3EE), 0.9f, 0.9f));
    pusher.AddComponent<Pusher>();
}

void BuildVolumes(Scene& scene) {
    using namespace table;
    const float pocketMidZ = FRONT_EDGE_Z + POCKET_DEPTH * 0.5f;
    const float pocketHalfY = (POCKET_TOP - POCKET_BOTTOM) * 0.5f;
    const float pocketMidY = (POCKET_TOP + POCKET_BOTTOM) * 0.5f;
    auto& win = Volume(scene, "WinPocket", vec3(0.0f, pocketMidY, pocketMidZ),
                       vec3(WIN_HALF_WIDTH, pocketHalfY, POCKET_DEPTH * 0.5f)).AddComponent<DeleteWall>();
    win.isWinWall = true;
    win.where = "win";
    const float sideHalf = (HALF_WIDTH - WIN_HALF_WIDTH) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        // World +x is the left of the screen from the home camera.
        const char* where = side > 0 ? "left" : "right";
        auto& drop = Volume(scene, side > 0 ? "DropLeft" : "DropRight",
                            vec3(static_cast<float>(side) * (WIN_HALF_WIDTH + sideHalf), pocketMidY, pocketMidZ),
                            vec3(sideHalf, pocketHalfY, POCKET_DEPTH * 0.5f))
                         .AddComponent<DeleteWall>();
        drop.where = where;
    }
    auto& catcher = Volume(scene, "CatchVolume", vec3(0.0f, CATCH_Y, 0.0f), vec3(40.0f, 0.5f, 40.0f))
                        .AddComponent<DeleteWall>();
    catcher.isCatch = true;
    catcher.where = "catch";
    catcher.Object().AddComponent<StrayCatcher>();
    // Field balls reach it once they are off the chute and on the table.
    Volume(scene, "BallDragReset", vec3(0.0f, FIELD_TOP + 1.2f, (BACK_WALL_FRONT_Z + FRONT_EDGE_Z) * 0.5f + 0.3f),
           vec3(HALF_WIDTH, 1.0f, (FRONT_EDGE_Z - BACK_WALL_FRONT_Z) * 0.5f - 0.3f))
        .AddComponent<BallDragReset>();
}

GameObject& BuildWinBox(Scene& scene) {
    using namespace table;
    GameObject& base = scene.CreateObject("WinBox");
    base.SetPosition(vec3(0.0f, WIN_BOX_BASE_Y, WIN_BOX_Z));
    GameObject& box = scene.CreateObject("WinBoxParent", &base);
    const render::Material frame = Paint(Rgb(0xF0263C), 0.5f);
    render::Material lamp = Paint(Rgb(0xFFE23B));
    lamp.emission = 1.0f;
    // A hopper mouth over the chute: a lintel with a lamp strip and two posts.
    Decor(scene, "Lintel", &box, vec3(0.0f, 1.05f, 0.0f), vec3(1.6f, 0.18f, 0.45f), frame);
    Decor(scene, "LampStrip", &box, vec3(0.0f, 1.05f, 0.46f), vec3(1.4f, 0.08f, 0.02f), lamp);
    for (int side = -1; side <= 1; side += 2)
        Decor(scene, "Post", &box, vec3(static_cast<float>(side) * 1.5f, 0.45f, 0.0f), vec3(0.1f, 0.6f, 0.4f), frame);
    return box;
}

GameObject& BuildCoinTemplate(Scene& scene) {
    using namespace table;
    GameObject& coin = scene.CreateTemplate("Coin");
    coin.SetTag(Globals::TAG_COIN);
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.shape = Shape::MakeCylinder(COIN_RADIUS, COIN_HALF_THICKNESS);
    d.mass = COIN_MASS;
    d.friction = COIN_FRICTION;
    d.bounciness = COIN_BOUNCINESS;
    d.centerOfMass = InputCoins::COIN_CENTER_OF_MASS;
    coin.AddComponent<eng::RigidBody>(d);
    render::mesh::CoinShape shape;
    shape.radius = COIN_RADIUS;
    shape.thickness = 2.0f * COIN_HALF_THICKNESS;
    auto& look = coin.AddComponent<eng::MeshRenderer>(
        scenes::SharedMesh(scene.GetEngine(), "coin", [shape] { return render::mesh::Coin(shape); }),
        Paint(vec4(1.0f), 0.8f, 0.85f));
    look.instanced = true;
    coin.AddComponent<CoinMarker>();
    return coin;
}

GameObject& BuildBallTemplate(Scene& scene) {
    GameObject& ball = scene.CreateTemplate("Ball");
    ball.SetTag(Globals::TAG_FIELD_BALL);
    ball.SetLayer(std::max(0, scene.GetEngine().Layers().NameToLayer(LAYER_FIELD_BALL)));
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.shape = Shape::MakeSphere(table::BALL_RADIUS);
    d.mass = 1.0f;
    d.friction = 0.4f;
    d.bounciness = 0.2f;
    d.maxAngularVelocity = 50.0f;
    ball.AddComponent<eng::RigidBody>(d);
    ball.AddComponent<eng::MeshRenderer>(
        scenes::SharedMesh(scene.GetEngine(), "ball", [] { return render::mesh::Sphere(table::BALL_RADIUS); }),
        Paint(Rgb(0xFF2D6F), 0.9f, 0.3f));
    return ball;
}

// --- Screen UI ------------------------------------------------------------------------------

std::array<eng::Sprite, 10> DigitSprites(eng::Engine& engine) {
    std::array<eng::Sprite, 10> digits;
    for (int d = 0; d < 10; ++d) digits[static_cast<size_t>(d)] = scenes::SharedImage(engine, {assets::ImageSet::Digit, d});
    return digits;
}

DigitSystem& Counter(Scene& scene, const char* name, GameObject* parent, vec2 anchor, vec2 position, float size,
                     DigitSystem::CENTERING centering) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rect = o.AddComponent<eng::ui::UiRect>(vec2(400.0f, 100.0f), position);
    rect.SetAnchor(anchor);
    auto& digit = o.AddComponent<DigitSystem>();
    digit.numSprite = DigitSprites(scene.GetEngine());
    digit.defaultSize = size;
    digit.maxSize = size * 1.3f;
    digit.centerMode = centering;
    return digit;
}

GameObject& UiPicture(Scene& scene, const char* name, GameObject* parent, const eng::Sprite& sprite, vec2 size,
                      vec2 position = vec2(0.0f)) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<eng::ui::UiRect>(size, position);
    auto& image = o.AddComponent<eng::ui::UiImage>();
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return o;
}

void BuildDropArea(Scene& scene, InputCoins& input) {
    // Under the rest of the UI (made first): touches nothing above wants drop coins.
    GameObject& area = scene.CreateObject("DropArea");
    area.AddComponent<eng::ui::UiRect>().Stretch();
    auto& pointer = area.AddComponent<eng::ui::UiPointerArea>();
    InputCoins* coins = &input;
    pointer.onPointerDown = [coins](const eng::ui::UiPointer&) { coins->PointerEnter(); };
    pointer.onPointerUp = [coins](const eng::ui::UiPointer&) { coins->PointerExit(); };
}

Jackpot& BuildJackpotPanel(Scene& scene, InputCoins& input) {
    eng::Engine& engine = scene.GetEngine();
    GameObject& panel = scene.CreateObject("JackpotPanel");
    panel.AddComponent<eng::ui::UiRect>(eng::ui::kReferenceCanvas);
    auto& jackpot = panel.AddComponent<Jackpot>();
    jackpot.inputCoinScpt = &input;
    for (int i = 0; i < 2; ++i)
        jackpot.jackpotSprite[static_cast<size_t>(i)] = scenes::SharedImage(engine, {assets::ImageSet::JackpotTitle, i});
    const eng::Sprite flare = scenes::SharedImage(engine, {assets::ImageSet::JackpotFlare, 0});
    GameObject& flareObj = UiPicture(scene, "Flare", &panel, flare, vec2(1100.0f, 1100.0f), vec2(0.0f, 120.0f));
    flareObj.GetComponent<eng::ui::UiImage>()->color = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    jackpot.flareObj = &flareObj;
    const vec2 titleSize(static_cast<float>(jackpot.jackpotSprite[0].pixelWidth),
                         static_cast<float>(jackpot.jackpotSprite[0].pixelHeight));
    for (int i = 0; i < 2; ++i) {
        GameObject& title = UiPicture(scene, i == 0 ? "JackpotTitle" : "JackpotAfterImage", &panel,
                                      jackpot.jackpotSprite[0], titleSize, vec2(0.0f, 120.0f));
        title.GetComponent<eng::ui::UiImage>()->color = vec4(1.0f, 1.0f, 1.0f, 0.0f);
        jackpot.jackpotObj[static_cast<size_t>(i)] = &title;
    }
    jackpot.jackpotDigit = &Counter(scene, "JackpotDigit", &panel, vec2(0.5f), vec2(0.0f, -260.0f), 1.6f,
                                    DigitSystem::CENTERING::CENTER);
    jackpot.jackpotDigit->Object().SetActive(false);
    // Waits out of sight until a jackpot is announced.
    panel.SetActive(false);
    return jackpot;
}

void BuildInfoPanel(Scene& scene) {
    eng::Engine& engine = scene.GetEngine();
    GameObject& panel = scene.CreateObject("InfoPanel");
    auto& rect = panel.AddComponent<eng::ui::UiRect>(vec2(1080.0f, 140.0f), vec2(0.0f, -150.0f));
    rect.SetAnchor(vec2(0.5f, 1.0f));
    auto& info = panel.AddComponent<InfoManager>();
    // Banners are painted when first posted: most are rare, and together they cost more than
    // the rest of the scene.
    const int messages = assets::ImageCount(assets::ImageSet::InfoMessage);
    for (int i = 0; i < messages; ++i) info.infoSprite.push_back(scenes::ImageOutline({assets::ImageSet::InfoMessage, i}));
    eng::Engine* owner = &engine;
    info.loadSprite = [owner](int32_t id) { return scenes::SharedImage(*owner, {assets::ImageSet::InfoMessage, id}); };
    const eng::Sprite& first = info.infoSprite.empty() ? eng::Sprite{} : info.infoSprite[0];
    GameObject& message = UiPicture(scene, "InfoSprite", &panel, first,
                                    vec2(static_cast<float>(first.pixelWidth), static_cast<float>(first.pixelHeight)),
                                    vec2(InfoManager::SLIDE_IN_FROM, 0.0f));
    // Nothing to show until the first post brings its banner.
    message.GetComponent<eng::ui::UiImage>()->visible = false;
    info.spriteObj = &message;
    GameObject& winObj = scene.CreateObject("InfoWin", &panel);
    // Both wait off screen to the left until the ticker slides them in.
    winObj.AddComponent<eng::ui::UiRect>(vec2(600.0f, 120.0f), vec2(InfoManager::SLIDE_IN_FROM, 0.0f));
    info.winObj = &winObj;
    info.winDigit = &Counter(scene, "InfoWinDigit", &winObj, vec2(0.5f), vec2(0.0f), 1.0f, DigitSystem::CENTERING::CENTER);
}

// What the scene cannot do without from its first frame (or at a moment's notice, like the
// jackpot panel and the slot's faces), made side by side on worker threads before it is built.
// Rare pictures (the ticker's banners) and the other music tracks are made when first needed.
scenes::ScenePrewarm MadeUpFront(bool sounds) {
    scenes::ScenePrewarm what;
    auto all = [&what](assets::ImageSet set) {
        for (int i = 0; i < assets::ImageCount(set); ++i) what.images.push_back({set, i});
    };
    all(assets::ImageSet::Digit);
    all(assets::ImageSet::JackpotTitle);
    all(assets::ImageSet::JackpotFlare);
    // The slot machine's.
    all(assets::ImageSet::CardFace);
    all(assets::ImageSet::StockLamp);
    all(assets::ImageSet::GoalLamp);
    all(assets::ImageSet::GoalLampHolder);
    all(assets::ImageSet::GoalFlash);
    all(assets::ImageSet::GoalPanel);
    what.sounds = sounds;
    // BGM's Start plays the main track (or its special-mode stand-in, made then if needed).
    what.tracks = {assets::MusicTrack::Main};
    return what;
}

// The rest, a little later on background threads: the banners and the other tracks.
void BuildBackgroundWarmUp(Scene& scene, bool sounds) {
    auto& warm = scene.CreateObject("AssetWarmUp").AddComponent<scenes::BackgroundWarmUp>();
    for (int i = 0; i < assets::ImageCount(assets::ImageSet::InfoMessage); ++i)
        warm.images.push_back({assets::ImageSet::InfoMessage, i});
    if (!sounds) return;
    for (int i = 0; i < assets::kMusicTrackCount; ++i)
        if (static_cast<assets::MusicTrack>(i) != assets::MusicTrack::Main) warm.tracks.push_back(static_cast<assets::MusicTrack>(i));
}

}  // namespace

void BuildMainGameScene(Scene& scene, const MainGameOptions& options) {
    scenes::PrewarmSceneAssets(scene.GetEngine(), MadeUpFront(options.synthesizeSounds));
    // The ledger first: it must hear about every coin, and stop listening first at teardown.
    scene.CreateObject(CoinLedger::OBJECT_NAME).AddComponent<CoinLedger>();
    scenes::AddSoundObjects(scene, options.synthesizeSounds);

    BuildCameraAndLight(scene);
    BuildField(scene);
    BuildChute(scene);
    BuildPusher(scene);
    BuildVolumes(scene);
    GameObject& winBox = BuildWinBox(scene);
    GameObject& coin = BuildCoinTemplate(scene);
    GameObject& ball = BuildBallTemplate(scene);

    GameObject& inputObject = scene.CreateObject("InputCoins");
    auto& input = inputObject.AddComponent<InputCoins>(&coin);
    input.winBoxParent = &winBox;
    input.ballPrefab = &ball;

    BuildDropArea(scene, input);
    input.coinDigit = &Counter(scene, "CoinDigit", nullptr, vec2(0.27f, 0.0f), vec2(0.0f, 110.0f), 1.0f,
                               DigitSystem::CENTERING::CENTER);
    input.winDigit = &Counter(scene, "WinDigit", nullptr, vec2(0.73f, 0.0f), vec2(0.0f, 110.0f), 1.0f,
                              DigitSystem::CENTERING::CENTER);
    BuildInfoPanel(scene);
    input.jpScpt = &BuildJackpotPanel(scene, input);

    auto& setup = scene.CreateObject("TableSetup").AddComponent<TableSetup>();
    setup.initialCoins = options.initialCoins >= 0 ? options.initialCoins : TableSetup::DEFAULT_COINS;
    setup.grantStarterPayout = options.grantStarterPayout;

    SlotMachineOptions slot;
    slot.autoplay = options.autoplay;
    AddSlotMachineObjects(scene, slot);
    scene.CreateObject("LotteryStandIn").AddComponent<LotteryStandIn>();

    BuildBackgroundWarmUp(scene, options.synthesizeSounds);
}

}  // namespace game
