#include "game/lottery/square_machine.hpp"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/scene_art.hpp"
#include "game/lottery/jpc_machine_parts.hpp"
#include "game/lottery/lot02_manager.hpp"
#include "game/lottery/lot02_reel.hpp"
#include "game/lottery/lot02_trigger.hpp"
#include "game/lottery/square_rules.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

using eng::quat;
using eng::vec2;
using eng::vec3;
using eng::vec4;
using machine::AttachmentDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::PartShape;
namespace phys = eng::phys;
using jpc_parts::Glass;
using jpc_parts::Look;
using jpc_parts::Part;

constexpr float kGlassOpacity = 0.12f;

constexpr int SIDE = 8;  // panels per side

phys::Shape::Child BoxChild(vec3 center, vec3 size) {
    phys::Shape::Child c;
    c.shape = phys::Shape::MakeBox(size * 0.5f);
    c.position = center;
    return c;
}

// A box of the board: one piece of its collider and, drawn, a decoration following it.
struct BoardBox {
    const char* name;
    vec3 center;
    vec3 size;
    eng::render::Material look;
};

void AttachDigit(eng::GameObject& o, float size) {
    auto& digit = o.AddComponent<DigitSystem>();
    digit.numSprite = scenes::DigitSprites(o.GetScene().GetEngine());
    digit.defaultSize = size;
    digit.maxSize = size * 1.3f;
    digit.centerMode = DigitSystem::CENTERING::CENTER;
}

}  // namespace

SquareLayout DefaultSquareLayout() {
    SquareLayout layout;
    return layout;
}

std::string SquarePanelPart(int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "SquarePanel%02d", index);
    return buf;
}

machine::MachineDesc SquareMachine(const SquareLayout& L) {
    machine::MachineDesc desc;
    desc.name = "square";
    auto& parts = desc.parts;
    auto& attachments = desc.attachments;

    const float half = L.panelSize * SIDE * 0.5f;
    const float t = L.wallThickness;
    const vec3 spawn = square::SPAWN_POINT - L.pivot;  // the release point in the machine's frame

    // The machine's frame: at the pivot, unturned. The tilt holder gives the board its rest tilt;
    // Lot02_Reel rocks the board inside it.
    parts.push_back(Part("SquareMachine", "", PartKind::Anchor, L.pivot, vec3(1.0f)));
    PartDesc tilt = Part("SquareTilt", "SquareMachine", PartKind::Anchor, vec3(0.0f), vec3(1.0f));
    tilt.tiltDegrees = vec3(L.restTiltDegrees, 0.0f, 0.0f);
    parts.push_back(tilt);

    // --- The board: one kinematic body of floor, walls, posts and lid ----------------------------
    const float wallY = L.wallHeight * 0.5f;
    const float drainLeft = L.drainCenterX - L.drainWidth * 0.5f;
    const float drainRight = L.drainCenterX + L.drainWidth * 0.5f;
    // The back wall opens where the feed ramp comes in.
    const float feedHalf = 0.5f;
    const float feedLeft = spawn.x - feedHalf, feedRight = spawn.x + feedHalf;
    const vec4 frameColor(0.98f, 0.31f, 0.64f, 1.0f);
    const vec4 floorColor(0.08f, 0.05f, 0.2f, 1.0f);
    const float outer = half + t;
    std::vector<BoardBox> boxes = {
        {"SquareFloor", vec3(0.0f, -0.1f, 0.0f), vec3(2.0f * outer, 0.2f, 2.0f * outer), Look(floorColor, 0.4f)},
        {"SquareWallLeft", vec3(-half - t * 0.5f, wallY, 0.0f), vec3(t, L.wallHeight, 2.0f * outer), Look(frameColor, 0.5f)},
        {"SquareWallRight", vec3(half + t * 0.5f, wallY, 0.0f), vec3(t, L.wallHeight, 2.0f * outer), Look(frameColor, 0.5f)},
        {"SquareWallBackA", vec3((-half + feedLeft) * 0.5f, wallY, -half - t * 0.5f),
         vec3(feedLeft + half, L.wallHeight, t), Look(frameColor, 0.5f)},
        {"SquareWallBackB", vec3((half + feedRight) * 0.5f, wallY, -half - t * 0.5f),
         vec3(half - feedRight, L.wallHeight, t), Look(frameColor, 0.5f)},
        {"SquareWallFrontA", vec3((-half + drainLeft) * 0.5f, wallY, half + t * 0.5f),
         vec3(drainLeft + half, L.wallHeight, t), Look(frameColor, 0.5f)},
        {"SquareWallFrontB", vec3((half + drainRight) * 0.5f, wallY, half + t * 0.5f),
         vec3(half - drainRight, L.wallHeight, t), Look(frameColor, 0.5f)},
    };
    std::vector<phys::Shape::Child> colliders;
    for (const BoardBox& b : boxes)
        if (b.size.x > 0.0f && b.size.z > 0.0f) colliders.push_back(BoxChild(b.center, b.size));
    // The lid starts a little in from the back, clear of the balls coming off the ramp.
    const float lidBack = -half + 0.9f;
    for (const vec2& post : L.posts) {
        phys::Shape::Child c;
        c.shape = phys::Shape::MakeCylinder(L.postRadius, L.wallHeight * 0.5f);
        c.position = vec3(post.x, wallY, post.y);
        colliders.push_back(c);
    }

    PartDesc board = Part(SQUARE_BOARD_PART, "SquareTilt", PartKind::Kinematic, vec3(0.0f), vec3(1.0f));
    board.shape = PartShape::Custom;
    board.customShape = phys::Shape::MakeCompound(colliders);
    board.friction = L.boardFriction;
    board.bounciness = L.wallBounciness;
    parts.push_back(board);
    for (const BoardBox& b : boxes) {
        if (b.size.x <= 0.0f || b.size.z <= 0.0f) continue;
        PartDesc look = Part(b.name, SQUARE_BOARD_PART, PartKind::Decoration, b.center, b.size);
        look.look = b.look;
        parts.push_back(look);
    }
    // The lid is a body of its own, carried by the board: it keeps the balls in as the board's
    // walls do, but on the glass layer, so a tap reaches the ball seen through it.
    PartDesc lid = Part("SquareLid", SQUARE_BOARD_PART, PartKind::Kinematic, vec3(0.0f, L.lidHeight + 0.05f, (lidBack + half) * 0.5f),
                        vec3(2.0f * outer, 0.1f, half - lidBack));
    lid.friction = L.boardFriction;
    lid.bounciness = L.wallBounciness;
    lid.layer = LAYER_GLASS;
    lid.look = Glass(kGlassOpacity);
    parts.push_back(lid);
    for (size_t i = 0; i < L.posts.size(); ++i) {
        PartDesc post = Part("SquarePost" + std::to_string(i), SQUARE_BOARD_PART, PartKind::Decoration,
                             vec3(L.posts[i].x, wallY, L.posts[i].y), vec3(L.postRadius, L.wallHeight, 0.0f));
        post.shape = PartShape::Cylinder;
        post.look = Look(vec4(1.0f, 0.82f, 0.2f, 1.0f), 0.8f, 0.8f);
        parts.push_back(post);
    }

    // --- The panels: a tile to see and a volume to touch, row by row from the back left -------
    const float tileSize = L.panelSize - L.tileGap;
    for (int row = 0; row < SIDE; ++row) {
        for (int col = 0; col < SIDE; ++col) {
            const int index = row * SIDE + col;
            const vec3 c(-half + (static_cast<float>(col) + 0.5f) * L.panelSize, 0.0f,
                         -half + (static_cast<float>(row) + 0.5f) * L.panelSize);
            const std::string name = SquarePanelPart(index);
            PartDesc tile = Part(name + "Tile", SQUARE_BOARD_PART, PartKind::Decoration, c + vec3(0.0f, 0.004f, 0.0f),
                                 vec3(tileSize, 0.008f, tileSize));
            tile.objectName = "SquareTile";
            tile.look = Look(square::DARK, 0.5f);
            tile.look->emission = 0.35f;
            parts.push_back(tile);
            PartDesc volume = Part(name, SQUARE_BOARD_PART, PartKind::Trigger, c + vec3(0.0f, L.panelTriggerHeight * 0.5f, 0.0f),
                                   vec3(L.panelSize, L.panelTriggerHeight, L.panelSize));
            volume.objectName = "SquarePanel";
            parts.push_back(volume);
            AttachmentDesc a;
            a.object = name;
            a.attach = [index](eng::GameObject& o) { o.AddComponent<Lot02_Trigger>().panelIndex = index; };
            a.link = [name](eng::GameObject& o, const machine::Resolver& names) {
                auto& trigger = *o.GetComponent<Lot02_Trigger>();
                trigger.tile = &names.Get<eng::MeshRenderer>(name + "Tile");
                trigger.manager = &names.Get<Lot02_Manager>(SQUARE_MANAGER_PART);
            };
            attachments.push_back(std::move(a));
        }
    }

    // --- The feed ramp: from under the release point down through the back wall's opening ----
    {
        const float startZ = spawn.z - 0.4f, endZ = -half + 0.25f;
        // Above the board's back edge at any tilt (rest tilt plus 5 degrees each way, both axes).
        const float endY = 0.7f;
        const float startY = endY + (endZ - startZ) * std::tan(0.21f);
        const float length = std::hypot(endZ - startZ, startY - endY);
        const float slope = std::atan2(startY - endY, endZ - startZ);
        const quat turn = glm::angleAxis(slope, vec3(1.0f, 0.0f, 0.0f));
        const vec3 normal = turn * vec3(0.0f, 1.0f, 0.0f);
        const vec3 mid(spawn.x, (startY + endY) * 0.5f, (startZ + endZ) * 0.5f);
        PartDesc ramp = Part("SquareRamp", "SquareMachine", PartKind::Solid, mid - normal * 0.05f, vec3(2.0f * feedHalf, 0.1f, length));
        ramp.orientation = turn;
        ramp.friction = 0.3f;
        ramp.look = Look(frameColor, 0.5f);
        parts.push_back(ramp);
        for (int side = -1; side <= 1; side += 2) {
            PartDesc rail = Part(side < 0 ? "SquareRampRailA" : "SquareRampRailB", "SquareMachine", PartKind::Solid,
                                 mid + vec3(static_cast<float>(side) * (feedHalf + 0.05f), 0.0f, 0.0f) + normal * 0.25f,
                                 vec3(0.1f, 0.6f, length));
            rail.orientation = turn;
            rail.look = Glass(kGlassOpacity);
            rail.layer = LAYER_GLASS;
            parts.push_back(rail);
        }
        // Fixed in the back wall's opening, from below the board up to the ramp's underside: a
        // ball rolling back up the board meets it and cannot slip out under the ramp. The board
        // rocks through it (fixed and moving parts do not collide), the balls cannot.
        const float gateTop = endY + (endZ + half + t * 0.5f) * std::tan(0.21f) - 0.12f;
        const float gateBottom = -1.0f;
        PartDesc gate = Part("SquareFeedGate", "SquareMachine", PartKind::Solid,
                             vec3(spawn.x, (gateTop + gateBottom) * 0.5f, -half - t * 0.5f),
                             vec3(2.0f * feedHalf, gateTop - gateBottom, t));
        gate.look = Look(frameColor, 0.5f);
        parts.push_back(gate);
        // Behind the release point, so a ball that bounces on landing stays on the ramp.
        PartDesc back = Part("SquareRampBack", "SquareMachine", PartKind::Solid, vec3(spawn.x, startY + 0.6f, startZ - 0.05f),
                             vec3(2.0f * feedHalf + 0.2f, 1.6f, 0.1f));
        back.look = Glass(kGlassOpacity);
        back.layer = LAYER_GLASS;
        parts.push_back(back);
    }

    // --- Below the drain: a tray that holds whatever falls, under the exit height --------------
    {
        const float trayY = square::EXIT_HEIGHT - 0.8f - L.pivot.y;
        PartDesc tray = Part("SquareTray", "SquareMachine", PartKind::Solid, vec3(0.0f, trayY, half + 1.2f),
                             vec3(2.0f * outer + 3.0f, 0.2f, 5.0f));
        tray.look = Look(vec4(0.2f, 0.1f, 0.35f, 1.0f));
        parts.push_back(tray);
    }

    // --- The ball ---------------------------------------------------------------------------
    {
        PartDesc ball = Part(SQUARE_BALL_PART, "", PartKind::Dynamic, vec3(0.0f), vec3(L.ballRadius, 0.0f, 0.0f));
        ball.shape = PartShape::Sphere;
        ball.isTemplate = true;
        ball.tag = Globals::TAG_LOTTARY_BALL;
        ball.mass = 1.0f;
        ball.friction = 0.4f;
        ball.bounciness = 0.3f;
        ball.linearDrag = L.ballDrag;
        ball.maxAngularVelocity = 60.0f;
        ball.continuous = true;
        ball.look = Look(vec4(0.92f, 0.94f, 1.0f, 1.0f), 0.95f, 0.9f);
        parts.push_back(ball);
    }

    // --- The counters on screen, shown while a lottery runs -----------------------------------
    {
        PartDesc display = Part(SQUARE_DISPLAY_PART, "", PartKind::Screen, vec3(0.0f, 300.0f, 0.0f), vec3(1000.0f, 200.0f, 0.0f));
        display.anchor = vec2(0.5f, 0.0f);
        display.active = false;
        parts.push_back(display);
        parts.push_back(Part("SquarePanelDigit", SQUARE_DISPLAY_PART, PartKind::Screen, vec3(-250.0f, 0.0f, 0.0f),
                             vec3(400.0f, 100.0f, 0.0f)));
        parts.push_back(Part("SquareJackpotDigit", SQUARE_DISPLAY_PART, PartKind::Screen, vec3(250.0f, 0.0f, 0.0f),
                             vec3(400.0f, 100.0f, 0.0f)));
        attachments.push_back({"SquarePanelDigit", [](eng::GameObject& o) { AttachDigit(o, 1.2f); }, nullptr});
        attachments.push_back({"SquareJackpotDigit", [](eng::GameObject& o) { AttachDigit(o, 1.2f); }, nullptr});
    }

    // --- Behaviours -----------------------------------------------------------------------------
    attachments.push_back({SQUARE_BOARD_PART, [](eng::GameObject& o) { o.AddComponent<Lot02_Reel>(); }, nullptr});
    parts.push_back(Part(SQUARE_MANAGER_PART, "SquareMachine", PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    AttachmentDesc manager;
    manager.object = SQUARE_MANAGER_PART;
    manager.attach = [](eng::GameObject& o) { o.AddComponent<Lot02_Manager>(); };
    manager.link = [](eng::GameObject& o, const machine::Resolver& names) {
        auto& m = *o.GetComponent<Lot02_Manager>();
        m.ballPrefab = &names.Object(SQUARE_BALL_PART);
        m.jpcParent = &names.Object(SQUARE_DISPLAY_PART);
        m.panelDigit = &names.Get<DigitSystem>("SquarePanelDigit");
        m.jackpotDigit = &names.Get<DigitSystem>("SquareJackpotDigit");
        m.panels.clear();
        for (int i = 0; i < square::PANEL_COUNT; ++i) m.panels.push_back(&names.Get<Lot02_Trigger>(SquarePanelPart(i)));
    };
    attachments.push_back(std::move(manager));
    return desc;
}

}  // namespace game
