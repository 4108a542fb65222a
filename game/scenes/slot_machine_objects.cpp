/*
 * Describes the slot machine as a list of parts and attachments and, on request, builds it into a
 * scene. SlotMachineDesc runs the Add functions in turn; they append named parts, Attach steps
 * that set up a component and Link steps that find other parts by name. A name must therefore be
 * spelt the same where a part is added and where it is linked. The cards, stock lamps and checker
 * pocket stand in the world, while the fever sign, goal lamps and bonus panels sit on the screen
 * canvas. AddSlotMachineObjects builds the description and returns pointers to the main pieces.
 */
#include "game/scenes/slot_machine_objects.hpp"

#include <array>
#include <map>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/attractions/slot_panel_autopick.hpp"
#include "game/media/digit_system.hpp"
#include "game/pusher/checker.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/assets/scene_art.hpp"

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
constexpr float kCardImageScale = 1.3f;
constexpr std::array<int, 3> kRestingFaces{SlotOutcomes::SLOT_SLOT2, SlotOutcomes::SLOT_SLOT5, SlotOutcomes::SLOT_SLOT3};  // a resting card (scale 0.3) is 1.0 x 1.25 units
// Left of the card row, whose leftmost card is centred at -1.1.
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
// The row sits just under the cabinet's sign, clear of the jackpot counter below it.
constexpr float kGoalLampY = 780.0f;
constexpr float kGoalLampSpacing = 80.0f;
constexpr float kGoalLampSize = 64.0f;
constexpr vec2 kFeverPosition{405.0f, 500.0f};
constexpr vec2 kFeverSize{190.0f, 150.0f};
constexpr float kPanelSpacing = 265.0f;
constexpr float kFlashSize = 300.0f;

eng::Sprite Image(eng::Engine& engine, ImageSet set, int index) {
    return scenes::SharedImage(engine, assets::ImageKey{set, index});
}

// Works on its own copy and changes only the drawn size; the texture and the pixel dimensions stay
// as they were, so one texture can serve several sizes.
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
        // Sixteen pixels of four bytes, all 255: opaque white, which leaves the tint colour
        // unchanged when multiplied by it.
        white.pixels.assign(4 * 4 * 4, 255);
        return renderer->CreateTexture(white);
    });
}

eng::Sprite PlainSprite(eng::Engine& engine, vec2 size) {
    eng::Sprite sprite;
    sprite.texture = PlainTexture(engine);
    sprite.size = size;
    return sprite;
}

// Joins four boxes into one mesh around an opening given as x by z. Each wall's centre lies half a
// wall thickness outside the opening, so the inner faces meet its edge exactly: with opening.x =
// 1.0, halfX is 0.53 and the wall runs from 0.50 to 0.56. PocketFrameShape repeats this layout for
// collisions, so change both together.
eng::render::MeshData PocketFrameMesh(vec2 opening) {
    eng::render::MeshData frame;
    const float halfX = (opening.x + kPocketWall) * 0.5f;
    const float halfZ = (opening.y + kPocketWall) * 0.5f;
    struct Wall {
        vec3 size, center;
    };
    // The two x walls are longer by a wall thickness at each end and fill the corners; the z walls
    // span just the opening and fit between them without overlapping.
    const Wall walls[] = {
        {{kPocketWall, kPocketHeight, opening.y + 2 * kPocketWall}, {-halfX, 0.0f, 0.0f}},
        {{kPocketWall, kPocketHeight, opening.y + 2 * kPocketWall}, {halfX, 0.0f, 0.0f}},
        {{opening.x, kPocketHeight, kPocketWall}, {0.0f, 0.0f, -halfZ}},
        {{opening.x, kPocketHeight, kPocketWall}, {0.0f, 0.0f, halfZ}},
    };
    for (const Wall& w : walls) {
        eng::render::MeshData box = eng::render::mesh::Box(w.size);
        // Each box numbers its vertices from 0, so its indices are shifted by the vertices already
        // in the frame. Without the shift all four walls would draw the first box.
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
    // MakeBox gets half extents where the mesh uses full sizes. For opening.y = 1.0 the side's
    // half length is 0.53 + 0.03 = 0.56, half of the mesh wall's 1.12.
    const float h = kPocketHeight * 0.5f, t = kPocketWall * 0.5f;
    const eng::phys::ShapePtr side = Shape::MakeBox({t, h, halfZ + t});
    const eng::phys::ShapePtr end = Shape::MakeBox({opening.x * 0.5f, h, t});
    return Shape::MakeCompound({{side, {-halfX, 0.0f, 0.0f}},
                                {side, {halfX, 0.0f, 0.0f}},
                                {end, {0.0f, 0.0f, -halfZ}},
                                {end, {0.0f, 0.0f, halfZ}}});
}

using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;
using scenes::ScreenPart;

// A world picture; `sprite` makes it from the engine when the machine is built.
template <class MakeSprite>
machine::AttachmentDesc WorldPicture(std::string object, MakeSprite sprite, int order, vec4 color = vec4(1.0f)) {
    return Attach<eng::SpriteRenderer>(std::move(object), [sprite, order, color](eng::SpriteRenderer& r, GameObject& o) {
        r.sprite = sprite(o.GetScene().GetEngine());
        r.sortingOrder = order;
        r.color = color;
    });
}

// A picture of the screen UI; only the bonus panels take touches.
template <class MakeSprite>
machine::AttachmentDesc ScreenPicture(std::string object, MakeSprite sprite, bool takesHits = false) {
    return Attach<eng::ui::UiImage>(std::move(object), [sprite, takesHits](eng::ui::UiImage& image, GameObject& o) {
        image.SetSprite(sprite(o.GetScene().GetEngine()));
        image.raycastTarget = takesHits;
    });
}

// For pictures that need more than a sprite. The settings run last, so they can override the touch
// flag as well as set colour or visibility.
template <class Settings>
machine::AttachmentDesc ScreenPicture(std::string object, eng::Sprite (*sprite)(eng::Engine&), Settings settings) {
    return Attach<eng::ui::UiImage>(std::move(object), [sprite, settings](eng::ui::UiImage& image, GameObject& o) {
        image.SetSprite(sprite(o.GetScene().GetEngine()));
        image.raycastTarget = false;
        settings(image);
    });
}

eng::Sprite CardFace(eng::Engine& engine, int face) { return Resized(Image(engine, ImageSet::CardFace, face), kCardImageScale); }

eng::Sprite StockLampFace(eng::Engine& engine, int value) {
    // Scales by width to kStockLampSize: a picture 72 pixels wide is 0.72 units, so the factor
    // would be 0.5. The width of picture 0 serves for every value, which keeps the lamps' sizes in
    // proportion to each other.
    const float lampFactor = kStockLampSize / (static_cast<float>(assets::SizeOf({ImageSet::StockLamp, 0}).width) / 100.0f);
    return Resized(Image(engine, ImageSet::StockLamp, value), lampFactor);
}

eng::Sprite GoalLampHolderImage(eng::Engine& engine) { return Image(engine, ImageSet::GoalLampHolder, 0); }
eng::Sprite GoalLampImage(eng::Engine& engine) { return Image(engine, ImageSet::GoalLamp, 0); }
eng::Sprite GoalFlashImage(eng::Engine& engine) { return Image(engine, ImageSet::GoalFlash, 0); }

std::string Numbered(const char* name, int k) { return name + std::to_string(k); }

// The manager comes first in the description, yet its links name cards, lamps and panels that the
// later Add functions append. That is why they are looked up by name in a Link step and not when
// the component is attached.
void AddSlotManager(MachineDesc& d, const SlotMachineOptions& options) {
    d.parts.push_back(scenes::AnchorPart(SLOT_MANAGER_OBJECT));
    d.attachments.push_back(Attach<SlotManager>(SLOT_MANAGER_OBJECT, [](SlotManager& slot, GameObject& o) {
        eng::Engine& engine = o.GetScene().GetEngine();
        for (int i = 0; i < 11; ++i) slot.slotSprite[static_cast<size_t>(i)] = CardFace(engine, i);
        // The bound is inclusive: value 0 has a picture too, so stockSprite needs STOCK_MAX_ODDS +
        // 1 places.
        for (int v = 0; v <= STOCK_MAX_ODDS; ++v) slot.stockSprite[static_cast<size_t>(v)] = StockLampFace(engine, v);
        for (int i = 0; i < 5; ++i) slot.goalBonusSprite[static_cast<size_t>(i)] = Image(engine, ImageSet::GoalPanel, i);
    }));
    // Copied out because the link step runs when the machine is built, when the caller's options
    // may be gone.
    const int panels = options.bonusPanels;
    d.attachments.push_back(Link<SlotManager>(SLOT_MANAGER_OBJECT, [panels](SlotManager& slot, const Resolver& names) {
        for (int i = 0; i < SlotManager::CARD_COUNT; ++i) slot.slotObj[static_cast<size_t>(i)] = &names.Object(Numbered("SlotCard", i));
        slot.nowStockObj = &names.Object("NowStock");
        for (int k = 0; k < STOCK_SIZE; ++k)
            slot.stockObj[static_cast<size_t>(k)] = &names.Get<eng::SpriteRenderer>(Numbered("StockLamp", k));
        slot.feverModeObj = &names.Object("FeverMode");
        slot.feverModeDigit = &names.Get<DigitSystem>("FeverDigit");
        for (int k = 0; k < SlotManager::GOAL_BONUS_LAMPS; ++k)
            slot.goalBonusObj[static_cast<size_t>(k)] = &names.Object(Numbered("GoalBonusLamp", k));
        slot.goalBonusFlash = &names.Object("GoalBonusFlash");
        // Appended in index order, so entry i is the panel whose button calls SelectPanel(i).
        for (int i = 0; i < panels; ++i) slot.goalBonusPanelObj.push_back(&names.Object(Numbered("GoalBonusPanel", i)));
    }));
    // The auto picker shares the manager's object, so both are fetched under the same name and
    // told apart by component type. Without autoplay it is not attached, and asking the built
    // machine for it would be a mistake.
    if (options.autoplay) {
        d.attachments.push_back(Attach<SlotPanelAutoPick>(SLOT_MANAGER_OBJECT));
        d.attachments.push_back(Link<SlotPanelAutoPick>(SLOT_MANAGER_OBJECT, [](SlotPanelAutoPick& pick, const Resolver& names) {
            pick.slotManagerScpt = &names.Get<SlotManager>(SLOT_MANAGER_OBJECT);
        }));
    }
}

// Everything here hangs from SlotDisplay, directly or through a holder, so moving or tilting that
// one anchor carries the whole display. Sorting orders stack the board (0) under the stock lamps
// (1) and the cards and odds lamp (2).
void AddCardDisplay(MachineDesc& d, const SlotMachineOptions& options) {
    PartDesc display = scenes::AnchorPart("SlotDisplay", options.displayPosition);
    display.tiltDegrees = options.displayEuler;
    d.parts.push_back(display);

    // The board lies slightly behind the cards, as the camera is on -z. At 4.9 wide it reaches x =
    // -2.45, which takes in the odds lamp: centred at -2.05 and 0.62 wide, that one ends at -2.36.
    d.parts.push_back(scenes::AnchorPart("SlotBoard", vec3(0.0f, 0.075f, 0.03f), "SlotDisplay"));
    d.attachments.push_back(WorldPicture("SlotBoard", [](eng::Engine& e) { return PlainSprite(e, vec2(4.9f, 1.95f)); }, 0, kBoardColor));

    for (int i = 0; i < SlotManager::CARD_COUNT; ++i) {
        // Subtracting 1 centres a row of three: x is -1.1, 0 and 1.1. Another CARD_COUNT would
        // need a new offset here and a matching number of entries in kRestingFaces.
        PartDesc card = scenes::AnchorPart(Numbered("SlotCard", i), vec3((static_cast<float>(i) - 1.0f) * kCardSpacing, kCardY, 0.0f),
                                           "SlotDisplay");
        card.scale = vec3(SlotManager::CARD_SCALE);
        d.parts.push_back(card);
        // At rest the cards show three different symbols: three alike would read as a win that
        // was never paid (and three sevens as the special mode).
        const int restingFace = kRestingFaces[static_cast<size_t>(i)];
        d.attachments.push_back(WorldPicture(card.name, [restingFace](eng::Engine& e) { return CardFace(e, restingFace); }, 2));
    }

    // The indicator shows the lamps' own pictures; a holder scales it up to a readable size
    // without touching the indicator's resting scale, which its flip animates.
    PartDesc holder = scenes::AnchorPart("NowStockHolder", vec3(kNowStockX, kCardY, 0.0f), "SlotDisplay");
    // Cancels both the picture's width and the indicator's own scale, so the lamp ends up
    // kNowStockSize wide. If NOW_STOCK_SCALE were 0.5, the holder's scale would be 0.62 / (0.36 *
    // 0.5), about 3.44, and 0.36 * 0.5 * 3.44 gives 0.62 again.
    holder.scale = vec3(kNowStockSize / (kStockLampSize * SlotManager::NOW_STOCK_SCALE));
    d.parts.push_back(holder);
    PartDesc nowStock = scenes::AnchorPart("NowStock", vec3(0.0f), "NowStockHolder");
    nowStock.scale = vec3(SlotManager::NOW_STOCK_SCALE);
    d.parts.push_back(nowStock);
    d.attachments.push_back(WorldPicture("NowStock", [](eng::Engine& e) { return StockLampFace(e, 0); }, 2));

    // Where the screen's captions of the stock row and the odds lamp stand (see hud_captions).
    d.parts.push_back(scenes::AnchorPart("StockCaptionPoint", vec3(0.0f, kStockLampY - 0.34f, 0.0f), "SlotDisplay"));
    d.parts.push_back(scenes::AnchorPart("OddsCaptionPoint", vec3(kNowStockX, kCardY + 0.62f, 0.0f), "SlotDisplay"));
    for (int k = 0; k < STOCK_SIZE; ++k) {
        const std::string name = Numbered("StockLamp", k);
        // The 3.5 centres a row of eight, from x = -1.4 to 1.4. At 0.36 wide and 0.4 apart,
        // neighbouring lamps keep a gap of 0.04.
        d.parts.push_back(scenes::AnchorPart(name, vec3((static_cast<float>(k) - 3.5f) * kStockLampSpacing, kStockLampY, 0.0f), "SlotDisplay"));
        d.attachments.push_back(WorldPicture(name, [](eng::Engine& e) { return StockLampFace(e, 0); }, 1));
    }
}

void AddCheckerPocket(MachineDesc& d, const SlotMachineOptions& options) {
    // The x and z size of the hole. Both must exceed 0.12, because the trigger volume below takes
    // 0.06 off each side and would otherwise have no extent left.
    const vec2 opening = options.checkerOpening;
    PartDesc pocket = scenes::AnchorPart(CHECKER_POCKET_OBJECT, options.checkerPosition);
    pocket.kind = PartKind::Kinematic;
    pocket.shape = machine::PartShape::Custom;
    // Collision shape and mesh are made from the same opening, so coins strike the walls where
    // they are seen.
    pocket.customShape = PocketFrameShape(opening);
    pocket.friction = 0.3f;
    eng::render::Material frameMaterial;
    frameMaterial.color = kPocketColor;
    frameMaterial.specular = 0.6f;
    frameMaterial.metallic = 0.7f;
    pocket.look = frameMaterial;
    pocket.mesh = machine::PartMesh::Custom;
    // The key carries the opening because the mesh depends on it: frames with different openings
    // must not go by one key. std::to_string writes six decimals, so openings that differ by less
    // can still end up with the same key.
    pocket.meshKey = "slot.checker_frame." + std::to_string(opening.x) + "x" + std::to_string(opening.y);
    pocket.makeMesh = [opening] { return PocketFrameMesh(opening); };
    d.parts.push_back(pocket);

    // Stands over the middle of the +z wall, 0.12 above its top edge: 0.18 + 0.12 = 0.30 above the
    // pocket's centre.
    PartDesc lamp = scenes::AnchorPart("CheckerLamp", vec3(0.0f, kPocketHeight * 0.5f + 0.12f, (opening.y + kPocketWall) * 0.5f),
                                       CHECKER_POCKET_OBJECT);
    lamp.tiltDegrees = vec3(40.0f, 180.0f, 0.0f);
    d.parts.push_back(lamp);
    d.attachments.push_back(WorldPicture("CheckerLamp", [](eng::Engine& e) {
        const eng::Sprite image = GoalLampHolderImage(e);
        // Brings the picture to a width of 0.3 whatever its pixel size; the height follows in
        // proportion.
        return Resized(image, 0.3f / image.size.x);
    }, 3));

    // The volume sits inside the frame, above the coins on the deck, so only what falls in counts.
    // Static, so it follows its moving parent (a kinematic child would keep its own pose).
    PartDesc volume = scenes::BoxPart(CHECKER_OBJECT, PartKind::Trigger, vec3(0.0f),
                                      vec3(opening.x * 0.5f - 0.06f, kPocketHeight * 0.35f, opening.y * 0.5f - 0.06f));
    // As a child of the pocket the volume is placed relative to its centre. For an opening of 1.0
    // the half extent is 0.44, leaving 0.06 to the wall, and the half height of 0.126 stays below
    // the frame's top at 0.18.
    volume.parent = CHECKER_POCKET_OBJECT;
    d.parts.push_back(volume);
    d.attachments.push_back(Attach<Checker>(CHECKER_OBJECT));
    d.attachments.push_back(Link<Checker>(CHECKER_OBJECT, [](Checker& checker, const Resolver& names) {
        checker.startSprite = &names.Get<eng::SpriteRenderer>("CheckerLamp");
        checker.slotManagerScpt = &names.Get<SlotManager>(SLOT_MANAGER_OBJECT);
    }));
}

// The label and the digits are children of FeverMode, so switching that one part on or off shows
// or hides the whole sign. It starts switched off.
void AddFeverDisplay(MachineDesc& d) {
    PartDesc fever = ScreenPart("FeverMode", kFeverSize, kFeverPosition);
    fever.active = false;
    d.parts.push_back(fever);
    d.attachments.push_back(Attach<eng::ui::UiImage>("FeverMode", [](eng::ui::UiImage& image, GameObject& o) {
        image.SetSprite(PlainSprite(o.GetScene().GetEngine(), kFeverSize));
        image.raycastTarget = false;
        image.color = vec4(0.86f, 0.12f, 0.38f, 0.88f);
    }));
    d.parts.push_back(ScreenPart("FeverLabel", vec2(kFeverSize.x, 50.0f), vec2(0.0f, 38.0f), "FeverMode"));
    // Added by hand because the text, its size and its colour go in through the component's
    // constructor, whereas Attach hands its callback a component that already exists.
    d.attachments.push_back({"FeverLabel", [](GameObject& o) {
                                 auto& text = o.AddComponent<eng::ui::UiText>("FEVER", 40.0f, vec4(1.0f, 0.95f, 0.55f, 1.0f));
                                 text.raycastTarget = false;
                             }, {}});

    d.parts.push_back(ScreenPart("FeverDigit", vec2(0.0f), vec2(0.0f, -28.0f), "FeverMode"));
    d.attachments.push_back(Attach<DigitSystem>("FeverDigit", [](DigitSystem& digit, GameObject& o) {
        // Index k holds the picture of digit k, so the order must stay 0 to 9.
        for (int k = 0; k < 10; ++k) digit.numSprite[static_cast<size_t>(k)] = Image(o.GetScene().GetEngine(), ImageSet::Digit, k);
        digit.centerMode = DigitSystem::CENTERING::CENTER;
        digit.defaultSize = 0.6f;
        digit.maxSize = 1.0f;
        digit.mode = DigitSystem::MODE::SCALE_UP;
    }));
}

void AddGoalBonusLamps(MachineDesc& d) {
    // One group over the whole canvas, so the main lottery can hide the row while a machine plays.
    d.parts.push_back(ScreenPart(GOAL_BONUS_LAMPS_OBJECT, eng::ui::kReferenceCanvas));
    for (int k = 0; k < SlotManager::GOAL_BONUS_LAMPS; ++k) {
        // Eight lamps centred on x = 0: k = 0 gives -3.5 * 80 = -280 and k = 7 gives 280. A
        // different GOAL_BONUS_LAMPS would put the row off centre.
        const vec2 at((static_cast<float>(k) - 3.5f) * kGoalLampSpacing, kGoalLampY);
        // An unlit socket, so the row reads as eight places to fill.
        const std::string socket = Numbered("GoalBonusSocket", k), holder = Numbered("GoalBonusHolder", k),
                          lamp = Numbered("GoalBonusLamp", k);
        d.parts.push_back(ScreenPart(socket, vec2(kGoalLampSize), at, GOAL_BONUS_LAMPS_OBJECT));
        d.attachments.push_back(ScreenPicture(socket, GoalLampHolderImage, [](eng::ui::UiImage& i) { i.color = vec4(0.22f, 0.2f, 0.3f, 0.85f); }));
        // Placed exactly over the socket and added after it, so a holder made visible covers the
        // unlit picture.
        d.parts.push_back(ScreenPart(holder, vec2(kGoalLampSize), at, GOAL_BONUS_LAMPS_OBJECT));
        d.attachments.push_back(ScreenPicture(holder, GoalLampHolderImage, [](eng::ui::UiImage& i) { i.visible = false; }));
        // The offset is zero because the lamp is placed relative to its holder, not to the canvas.
        // Holder and lamp each have a visible flag of their own, and both start hidden.
        d.parts.push_back(ScreenPart(lamp, vec2(kGoalLampSize), vec2(0.0f), holder));
        d.attachments.push_back(ScreenPicture(lamp, GoalLampImage, [](eng::ui::UiImage& i) { i.visible = false; }));
    }
}

void AddBonusPanels(MachineDesc& d, int panels) {
    // The flash is an active part from the start but fully transparent, so it is its alpha that
    // has to rise for it to be seen.
    d.parts.push_back(ScreenPart("GoalBonusFlash", vec2(kFlashSize), vec2(0.0f, kGoalLampY)));
    d.attachments.push_back(ScreenPicture("GoalBonusFlash", GoalFlashImage, [](eng::ui::UiImage& i) { i.color = vec4(1.0f, 1.0f, 1.0f, 0.0f); }));

    const assets::ImageSize panelSize = assets::SizeOf({ImageSet::GoalPanel, 0});
    // A panel's pixels are taken as canvas units, and each panel is then scaled by PANEL_SCALE.
    // The group's height includes that scale so that it matches the panels as drawn.
    const vec2 size(static_cast<float>(panelSize.width), static_cast<float>(panelSize.height));
    PartDesc group = ScreenPart("GoalBonusPanels", vec2(1080.0f, size.y * SlotManager::PANEL_SCALE), vec2(0.0f, SlotManager::PANEL_OUT_Y));
    group.active = false;
    d.parts.push_back(group);
    for (int i = 0; i < panels; ++i) {
        // Centres any number of panels: three stand at -265, 0 and 265, four at -397.5, -132.5,
        // 132.5 and 397.5. With zero panels the loop adds none, but the empty group still exists
        // for AddSlotMachineObjects to find.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(panels - 1)) * kPanelSpacing;
        const std::string name = Numbered("GoalBonusPanel", i);
        PartDesc panel = ScreenPart(name, size, vec2(x, 0.0f), "GoalBonusPanels");
        panel.scale = vec3(SlotManager::PANEL_SCALE);
        d.parts.push_back(panel);
        // Takes touches, unlike the other pictures here, because the button on the same object
        // needs them. Picture 0 is just the starting face of each panel.
        d.attachments.push_back(ScreenPicture(name, [](eng::Engine& e) { return Image(e, ImageSet::GoalPanel, 0); }, true));
        d.attachments.push_back(Attach<eng::ui::UiButton>(name));
        d.attachments.push_back(Link<eng::ui::UiButton>(name, [i](eng::ui::UiButton& button, const Resolver& names) {
            // The manager is looked up once, at link time, and the button keeps the plain pointer.
            // No click may therefore arrive after the manager is gone; both belong to the same
            // machine.
            SlotManager* target = &names.Get<SlotManager>(SLOT_MANAGER_OBJECT);
            button.onClick = [target, i] { target->SelectPanel(i); };
        }));
    }
}

}  // namespace

// Only describes; nothing is created in a scene here. The steps hold copies of the option values
// they use, so the options need not outlive the call.
machine::MachineDesc SlotMachineDesc(const SlotMachineOptions& options) {
    MachineDesc d;
    d.name = SLOT_MACHINE;
    AddSlotManager(d, options);
    AddCardDisplay(d, options);
    AddCheckerPocket(d, options);
    AddFeverDisplay(d);
    AddGoalBonusLamps(d);
    // Last, so the panels and the flash draw over the rest of the slot's screen parts.
    AddBonusPanels(d, options.bonusPanels);
    return d;
}

// The names asked for here must be among those SlotMachineDesc adds. The returned pointers refer
// to objects of the scene and own nothing, so they are of use only while those objects exist.
SlotMachineObjects AddSlotMachineObjects(Scene& scene, const SlotMachineOptions& options) {
    const machine::BuiltMachine built = machine::BuildMachine(scene, SlotMachineDesc(options));
    SlotMachineObjects made;
    made.slot = &built.Get<SlotManager>(SLOT_MANAGER_OBJECT);
    made.checker = &built.Get<Checker>(CHECKER_OBJECT);
    // Fetched only under autoplay, the one case in which the component was attached; otherwise
    // autoPick keeps its default.
    if (options.autoplay) made.autoPick = &built.Get<SlotPanelAutoPick>(SLOT_MANAGER_OBJECT);
    made.display = &built.Object("SlotDisplay");
    made.checkerPocket = &built.Object(CHECKER_POCKET_OBJECT);
    made.panelGroup = &built.Object("GoalBonusPanels");
    made.feverDisplay = &built.Object("FeverMode");
    made.goalLamps = &built.Object(GOAL_BONUS_LAMPS_OBJECT);
    return made;
}

}  // namespace game
