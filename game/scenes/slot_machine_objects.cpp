#include "game/scenes/slot_machine_objects.hpp"

#include <map>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/attractions/slot_panel_autopick.hpp"
#include "game/frontend/digit_system.hpp"
#include "game/pusher/checker.hpp"
#include "game/scenes/scene_art.hpp"

namespace game {
namespace {

using eng::GameObject;
using eng::Scene;
using eng::vec2;
using eng::vec3;
using eng::vec4;
using assets::ImageSet;

// Card display, in the display's own frame (x to the right of the screen, y up, the camera on -z).
constexpr float kCardSpacing = 1.1f;
constexpr float kCardY = 0.35f;
constexpr float kCardImageScale = 1.3f;  // a resting card (scale 0.3) is 1.0 x 1.25 units
constexpr float kNowStockX = -2.05f;
constexpr float kNowStockSize = 0.62f;
constexpr float kStockLampY = -0.62f;
constexpr float kStockLampSpacing = 0.4f;
constexpr float kStockLampSize = 0.36f;
constexpr vec4 kBoardColor{0.17f, 0.05f, 0.24f, 0.92f};

// Checker pocket: an open frame hovering above the deck, clear of the coins lying on it; thrown
// coins that drop off the guard fall through it.
constexpr float kPocketWall = 0.06f;
constexpr float kPocketHeight = 0.36f;
constexpr vec4 kPocketColor{0.95f, 0.78f, 0.22f, 1.0f};

// Screen layout, canvas units from the canvas centre.
constexpr float kGoalLampY = 665.0f;
constexpr float kGoalLampSpacing = 80.0f;
constexpr float kGoalLampSize = 64.0f;
constexpr vec2 kFeverPosition{405.0f, 500.0f};
constexpr vec2 kFeverSize{190.0f, 150.0f};
constexpr float kPanelSpacing = 265.0f;
constexpr float kFlashSize = 300.0f;

eng::Sprite Image(Scene& scene, ImageSet set, int index) {
    return scenes::SharedImage(scene.GetEngine(), assets::ImageKey{set, index});
}

eng::Sprite Resized(eng::Sprite sprite, float factor) {
    sprite.size *= factor;
    return sprite;
}

// A plain white picture to tint: world sprites need a texture of their own to be drawn at all.
eng::render::TextureId PlainTexture(eng::Engine& engine) {
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    return engine.Textures().Get("slot.plain_white", [renderer] {
        eng::render::ImageData white;
        white.width = white.height = 4;
        white.pixels.assign(4 * 4 * 4, 255);
        return renderer->CreateTexture(white);
    });
}

eng::Sprite PlainSprite(Scene& scene, vec2 size) {
    eng::Sprite sprite;
    sprite.texture = PlainTexture(scene.GetEngine());
    sprite.size = size;
    return sprite;
}

eng::SpriteRenderer& AddSprite(GameObject& o, const eng::Sprite& sprite, int order, vec4 color = vec4(1.0f)) {
    auto& renderer = o.AddComponent<eng::SpriteRenderer>(sprite);
    renderer.sortingOrder = order;
    renderer.color = color;
    return renderer;
}

GameObject& UiObject(Scene& scene, const std::string& name, GameObject* parent, vec2 size, vec2 position) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<eng::ui::UiRect>(size, position);
    return o;
}

eng::ui::UiImage& AddUiImage(GameObject& o, const eng::Sprite& sprite, bool takesHits = false) {
    auto& image = o.AddComponent<eng::ui::UiImage>();
    image.SetSprite(sprite);
    image.raycastTarget = takesHits;
    return image;
}

eng::render::MeshData PocketFrameMesh(vec2 opening) {
    eng::render::MeshData frame;
    const float halfX = (opening.x + kPocketWall) * 0.5f;
    const float halfZ = (opening.y + kPocketWall) * 0.5f;
    struct Wall {
        vec3 size, center;
    };
    const Wall walls[] = {
        {{kPocketWall, kPocketHeight, opening.y + 2 * kPocketWall}, {-halfX, 0.0f, 0.0f}},
        {{kPocketWall, kPocketHeight, opening.y + 2 * kPocketWall}, {halfX, 0.0f, 0.0f}},
        {{opening.x, kPocketHeight, kPocketWall}, {0.0f, 0.0f, -halfZ}},
        {{opening.x, kPocketHeight, kPocketWall}, {0.0f, 0.0f, halfZ}},
    };
    for (const Wall& w : walls) {
        eng::render::MeshData box = eng::render::mesh::Box(w.size);
        const auto base = static_cast<uint32_t>(frame.vertices.size());
        for (eng::render::Vertex v : box.vertices) {
            v.position += w.center;
            frame.vertices.push_back(v);
        }
        for (uint32_t i : box.indices) frame.indices.push_back(base + i);
    }
    return frame;
}

eng::phys::ShapePtr PocketFrameShape(vec2 opening) {
    using eng::phys::Shape;
    const float halfX = (opening.x + kPocketWall) * 0.5f;
    const float halfZ = (opening.y + kPocketWall) * 0.5f;
    const float h = kPocketHeight * 0.5f, t = kPocketWall * 0.5f;
    const eng::phys::ShapePtr side = Shape::MakeBox({t, h, halfZ + t});
    const eng::phys::ShapePtr end = Shape::MakeBox({opening.x * 0.5f, h, t});
    return Shape::MakeCompound({{side, {-halfX, 0.0f, 0.0f}},
                                {side, {halfX, 0.0f, 0.0f}},
                                {end, {0.0f, 0.0f, -halfZ}},
                                {end, {0.0f, 0.0f, halfZ}}});
}

void BuildCardDisplay(Scene& scene, SlotManager& slot, SlotMachineObjects& made, const SlotMachineOptions& options) {
    GameObject& display = scene.CreateObject("SlotDisplay");
    display.SetLocalPosition(options.displayPosition);
    display.SetLocalEulerAngles(options.displayEuler);
    made.display = &display;

    GameObject& board = scene.CreateObject("SlotBoard", &display);
    board.SetLocalPosition(vec3(0.0f, 0.075f, 0.03f));
    AddSprite(board, PlainSprite(scene, vec2(4.9f, 1.95f)), 0, kBoardColor);

    for (int i = 0; i < 11; ++i) slot.slotSprite[static_cast<size_t>(i)] = Resized(Image(scene, ImageSet::CardFace, i), kCardImageScale);
    for (int i = 0; i < SlotManager::CARD_COUNT; ++i) {
        GameObject& card = scene.CreateObject("SlotCard" + std::to_string(i), &display);
        card.SetLocalPosition(vec3((static_cast<float>(i) - 1.0f) * kCardSpacing, kCardY, 0.0f));
        card.SetLocalScale(vec3(SlotManager::CARD_SCALE));
        AddSprite(card, slot.slotSprite[SlotOutcomes::SLOT_SLOT7], 2);
        slot.slotObj[static_cast<size_t>(i)] = &card;
    }

    const float lampFactor = kStockLampSize / (static_cast<float>(assets::SizeOf({ImageSet::StockLamp, 0}).width) / 100.0f);
    for (int v = 0; v <= STOCK_MAX_ODDS; ++v) slot.stockSprite[static_cast<size_t>(v)] = Resized(Image(scene, ImageSet::StockLamp, v), lampFactor);
    // The indicator shows the lamps' own pictures; a holder scales it up to a readable size
    // without touching the indicator's resting scale, which its flip animates.
    GameObject& nowStockHolder = scene.CreateObject("NowStockHolder", &display);
    nowStockHolder.SetLocalPosition(vec3(kNowStockX, kCardY, 0.0f));
    nowStockHolder.SetLocalScale(vec3(kNowStockSize / (kStockLampSize * SlotManager::NOW_STOCK_SCALE)));
    GameObject& nowStock = scene.CreateObject("NowStock", &nowStockHolder);
    nowStock.SetLocalScale(vec3(SlotManager::NOW_STOCK_SCALE));
    AddSprite(nowStock, slot.stockSprite[0], 2);
    slot.nowStockObj = &nowStock;

    for (int k = 0; k < STOCK_SIZE; ++k) {
        GameObject& lamp = scene.CreateObject("StockLamp" + std::to_string(k), &display);
        lamp.SetLocalPosition(vec3((static_cast<float>(k) - 3.5f) * kStockLampSpacing, kStockLampY, 0.0f));
        slot.stockObj[static_cast<size_t>(k)] = &AddSprite(lamp, slot.stockSprite[0], 1);
    }
}

void BuildCheckerPocket(Scene& scene, SlotManager& slot, SlotMachineObjects& made, const SlotMachineOptions& options) {
    eng::Engine& engine = scene.GetEngine();
    const vec2 opening = options.checkerOpening;
    GameObject& pocket = scene.CreateObject(CHECKER_POCKET_OBJECT);
    pocket.SetLocalPosition(options.checkerPosition);
    eng::phys::BodyDesc body;
    body.type = eng::phys::BodyType::Kinematic;
    body.shape = PocketFrameShape(opening);
    body.friction = 0.3f;
    pocket.AddComponent<eng::RigidBody>(body);
    eng::render::Material frameMaterial;
    frameMaterial.color = kPocketColor;
    frameMaterial.specular = 0.6f;
    frameMaterial.metallic = 0.7f;
    pocket.AddComponent<eng::MeshRenderer>(scenes::SharedMesh(engine, "slot.checker_frame." + std::to_string(opening.x) + "x" + std::to_string(opening.y),
                                                     [opening] { return PocketFrameMesh(opening); }), frameMaterial);
    made.checkerPocket = &pocket;

    GameObject& lamp = scene.CreateObject("CheckerLamp", &pocket);
    lamp.SetLocalPosition(vec3(0.0f, kPocketHeight * 0.5f + 0.12f, (opening.y + kPocketWall) * 0.5f));
    lamp.SetLocalEulerAngles(vec3(40.0f, 180.0f, 0.0f));
    const eng::Sprite lampImage = Image(scene, ImageSet::GoalLampHolder, 0);
    eng::SpriteRenderer& lampSprite = AddSprite(lamp, Resized(lampImage, 0.3f / lampImage.size.x), 3);

    // The volume sits inside the frame, above the coins on the deck, so only what falls in counts.
    GameObject& trigger = scene.CreateObject(CHECKER_OBJECT, &pocket);
    eng::phys::BodyDesc volume;
    // Static, so it follows its moving parent (a kinematic child would keep its own pose).
    volume.type = eng::phys::BodyType::Static;
    volume.isTrigger = true;
    volume.shape = eng::phys::Shape::MakeBox({opening.x * 0.5f - 0.06f, kPocketHeight * 0.35f, opening.y * 0.5f - 0.06f});
    trigger.AddComponent<eng::RigidBody>(volume);
    Checker& checker = trigger.AddComponent<Checker>();
    checker.startSprite = &lampSprite;
    checker.slotManagerScpt = &slot;
    made.checker = &checker;
}

void BuildFeverDisplay(Scene& scene, SlotManager& slot, SlotMachineObjects& made) {
    GameObject& fever = UiObject(scene, "FeverMode", nullptr, kFeverSize, kFeverPosition);
    AddUiImage(fever, PlainSprite(scene, kFeverSize)).color = vec4(0.86f, 0.12f, 0.38f, 0.88f);
    GameObject& label = UiObject(scene, "FeverLabel", &fever, vec2(kFeverSize.x, 50.0f), vec2(0.0f, 38.0f));
    auto& text = label.AddComponent<eng::ui::UiText>("FEVER", 40.0f, vec4(1.0f, 0.95f, 0.55f, 1.0f));
    text.raycastTarget = false;

    GameObject& digitObject = UiObject(scene, "FeverDigit", &fever, vec2(0.0f), vec2(0.0f, -28.0f));
    DigitSystem& digit = digitObject.AddComponent<DigitSystem>();
    for (int d = 0; d < 10; ++d) digit.numSprite[static_cast<size_t>(d)] = Image(scene, ImageSet::Digit, d);
    digit.centerMode = DigitSystem::CENTERING::CENTER;
    digit.defaultSize = 0.6f;
    digit.maxSize = 1.0f;
    digit.mode = DigitSystem::MODE::SCALE_UP;
    fever.SetActive(false);
    slot.feverModeObj = &fever;
    slot.feverModeDigit = &digit;
    made.feverDisplay = &fever;
}

void BuildGoalBonusLamps(Scene& scene, SlotManager& slot) {
    const eng::Sprite holderImage = Image(scene, ImageSet::GoalLampHolder, 0);
    const eng::Sprite flashImage = Image(scene, ImageSet::GoalLamp, 0);
    for (int k = 0; k < SlotManager::GOAL_BONUS_LAMPS; ++k) {
        const vec2 at((static_cast<float>(k) - 3.5f) * kGoalLampSpacing, kGoalLampY);
        // An unlit socket, so the row reads as eight places to fill.
        GameObject& socket = UiObject(scene, "GoalBonusSocket" + std::to_string(k), nullptr, vec2(kGoalLampSize), at);
        AddUiImage(socket, holderImage).color = vec4(0.22f, 0.2f, 0.3f, 0.85f);
        GameObject& holder = UiObject(scene, "GoalBonusHolder" + std::to_string(k), nullptr, vec2(kGoalLampSize), at);
        AddUiImage(holder, holderImage).visible = false;
        GameObject& lamp = UiObject(scene, "GoalBonusLamp" + std::to_string(k), &holder, vec2(kGoalLampSize), vec2(0.0f));
        AddUiImage(lamp, flashImage).visible = false;
        slot.goalBonusObj[static_cast<size_t>(k)] = &lamp;
    }
}

void BuildBonusPanels(Scene& scene, SlotManager& slot, SlotMachineObjects& made, int panels) {
    GameObject& flash = UiObject(scene, "GoalBonusFlash", nullptr, vec2(kFlashSize), vec2(0.0f, kGoalLampY));
    AddUiImage(flash, Image(scene, ImageSet::GoalFlash, 0)).color = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    slot.goalBonusAddive = &flash;

    for (int i = 0; i < 5; ++i) slot.goalBonusSprite[static_cast<size_t>(i)] = Image(scene, ImageSet::GoalPanel, i);
    const assets::ImageSize panelSize = assets::SizeOf({ImageSet::GoalPanel, 0});
    const vec2 size(static_cast<float>(panelSize.width), static_cast<float>(panelSize.height));

    GameObject& group = UiObject(scene, "GoalBonusPanels", nullptr, vec2(1080.0f, size.y * SlotManager::PANEL_SCALE),
                                 vec2(0.0f, SlotManager::PANEL_OUT_Y));
    made.panelGroup = &group;
    SlotManager* target = &slot;
    for (int i = 0; i < panels; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(panels - 1)) * kPanelSpacing;
        GameObject& panel = UiObject(scene, "GoalBonusPanel" + std::to_string(i), &group, size, vec2(x, 0.0f));
        panel.SetLocalScale(vec3(SlotManager::PANEL_SCALE));
        AddUiImage(panel, slot.goalBonusSprite[0], true);
        auto& button = panel.AddComponent<eng::ui::UiButton>();
        button.onClick = [target, i] { target->SelectPaner(i); };
        slot.goalBonusPanelObj.push_back(&panel);
    }
    group.SetActive(false);
}

}  // namespace

SlotMachineObjects AddSlotMachineObjects(Scene& scene, const SlotMachineOptions& options) {
    SlotMachineObjects made;
    GameObject& host = scene.CreateObject(SLOT_MANAGER_OBJECT);
    SlotManager& slot = host.AddComponent<SlotManager>();
    made.slot = &slot;
    if (options.autoplay) {
        made.autoPick = &host.AddComponent<SlotPanelAutoPick>();
        made.autoPick->slotManagerScpt = &slot;
    }

    BuildCardDisplay(scene, slot, made, options);
    BuildCheckerPocket(scene, slot, made, options);
    BuildFeverDisplay(scene, slot, made);
    BuildGoalBonusLamps(scene, slot);
    // Last, so the panels and the flash draw over the rest of the slot's screen parts.
    BuildBonusPanels(scene, slot, made, options.bonusPanels);
    return made;
}

}  // namespace game
