/*
 * Turns a SquareLayout into a MachineDesc, a list of named parts plus the behaviour attached to
 * them. SquareMachine works out the shared measures once in Frame, then passes them to the Add
 * functions, which append to the same description. Parts name their parent: whatever hangs from
 * the board rocks with it, while the feed and the tray hang from the machine's anchor and stand
 * still. Attachments come in two steps, attach to add a component and link to look up other parts
 * by name, and this is how the panels, the lottery, the counters and the gate's keeper find each
 * other.
 */
#include "game/lottery/square_machine.hpp"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/scene_art.hpp"
#include "game/lottery/jpc_machine_parts.hpp"
#include "game/lottery/square_board.hpp"
#include "game/lottery/square_layout.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_pocket.hpp"
#include "game/lottery/square_rules.hpp"
#include "game/lottery/timed_release.hpp"
#include "game/machine/lottery_ball_part.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/media/digit_system.hpp"

namespace game {

namespace {

using eng::quat;
using eng::vec2;
using eng::vec3;
using machine::AttachmentDesc;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::PartShape;
namespace phys = eng::phys;
using jpc_parts::Glass;
using jpc_parts::Look;
using jpc_parts::Part;
namespace sm = square_machine;

// The anchors form a chain: the machine stands unturned at the pivot, the tilt holder sits in it,
// and the board sits in the holder. A part's coordinates are therefore only right together with
// the parent it names.
constexpr const char* MACHINE_PART = "SquareMachine";
constexpr const char* TILT_PART = "SquareTilt";

// The measures every part of the board is placed by.
struct Frame {
    // Members are initialised in the order they are declared, not the order written here, so half
    // must stay declared above outer, and spawn above feedLeft and feedRight, which read them. The
    // default layout gives half = 8 * 0.8 / 2 = 3.2, outer = 3.35 and a drain from -2.05 to -0.35.
    explicit Frame(const SquareLayout& L)
        : half(L.panelSize * sm::SIDE * 0.5f),
          outer(half + L.wallThickness),
          wallY(L.wallHeight * 0.5f),
          spawn(square::SPAWN_POINT - L.pivot),
          feedLeft(spawn.x - sm::FEED_HALF_WIDTH),
          feedRight(spawn.x + sm::FEED_HALF_WIDTH),
          drainLeft(L.drainCenterX - L.drainWidth * 0.5f),
          drainRight(L.drainCenterX + L.drainWidth * 0.5f) {}
    float half;        // from the middle to a wall's inner face
    float outer;       // to its outer face
    float wallY;       // a wall's middle height
    // Subtracting the pivot is enough to convert it, because the machine's anchor is moved but not
    // turned.
    vec3 spawn;        // the release point in the machine's frame
    float feedLeft, feedRight;    // the back wall's opening
    float drainLeft, drainRight;  // the front wall's opening
};

// Takes the full size, as the drawn parts do, and halves it for MakeBox. One center and size pair
// can thus serve both the collider and its decoration.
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
    bool gate = false;  // a piece of the front gate's body, not the board's
};

// Floor and four walls, the back one open for the feed, the front one for the drain. A wall of
// no length (an opening reaching a corner) is left out.
std::vector<BoardBox> BoardBoxes(const SquareLayout& L, const Frame& F) {
    const float t = L.wallThickness, h = L.wallHeight, half = F.half;
    const auto frame = Look(sm::FRAME_COLOR, 0.5f);
    // The floor's top lies at y = 0, the surface all other heights are measured from. The side
    // walls run the full outer depth and fill the corners, so the front and back pieces span only
    // the inner width. Each of those is placed by the middle of its two ends: by default
    // SquareWallFrontA runs from -3.2 to -2.05, giving a center of -2.625 and a length of 1.15,
    // and SquareWallFrontB runs from -0.35 to 3.2.
    std::vector<BoardBox> boxes = {
        {"SquareFloor", vec3(0.0f, -0.5f * sm::FLOOR_THICKNESS, 0.0f), vec3(2.0f * F.outer, sm::FLOOR_THICKNESS, 2.0f * F.outer),
         Look(sm::FLOOR_COLOR, 0.4f)},
        {"SquareWallLeft", vec3(-half - t * 0.5f, F.wallY, 0.0f), vec3(t, h, 2.0f * F.outer), frame},
        {"SquareWallRight", vec3(half + t * 0.5f, F.wallY, 0.0f), vec3(t, h, 2.0f * F.outer), frame},
        {"SquareWallBackA", vec3((-half + F.feedLeft) * 0.5f, F.wallY, -half - t * 0.5f), vec3(F.feedLeft + half, h, t), frame},
        {"SquareWallBackB", vec3((half + F.feedRight) * 0.5f, F.wallY, -half - t * 0.5f), vec3(half - F.feedRight, h, t), frame},
        {"SquareWallFrontA", vec3((-half + F.drainLeft) * 0.5f, F.wallY, half + t * 0.5f), vec3(F.drainLeft + half, h, t), frame, true},
        {"SquareWallFrontB", vec3((half + F.drainRight) * 0.5f, F.wallY, half + t * 0.5f), vec3(half - F.drainRight, h, t), frame, true},
    };
    // An opening that passes a corner gives a negative length, which no box can have. With a drain
    // 1.7 wide centred at -2.5, drainLeft is -3.35 and SquareWallFrontA comes out at -0.15, so it
    // is dropped here, before either a collider or a decoration is made from it.
    std::vector<BoardBox> kept;
    for (const BoardBox& b : boxes)
        if (b.size.x > 0.0f && b.size.z > 0.0f) kept.push_back(b);
    return kept;
}

// The machine's frame at the pivot, unturned; the tilt holder gives the board its rest tilt, and
// SquareBoard rocks the board inside it. The board is one kinematic body of floor, walls and posts;
// the lid is a body of its own, carried by the board: it keeps the balls in as the walls do, but
// on the glass layer, so a tap reaches the ball seen through it.
void AddBoard(MachineDesc& desc, const SquareLayout& L, const Frame& F) {
    auto& parts = desc.parts;
    parts.push_back(Part(MACHINE_PART, "", PartKind::Anchor, L.pivot, vec3(1.0f)));
    PartDesc tilt = Part(TILT_PART, MACHINE_PART, PartKind::Anchor, vec3(0.0f), vec3(1.0f));
    tilt.tiltDegrees = vec3(L.restTiltDegrees, 0.0f, 0.0f);
    parts.push_back(tilt);

    const std::vector<BoardBox> boxes = BoardBoxes(L, F);
    std::vector<phys::Shape::Child> colliders, gateColliders;
    // Both lists keep the same coordinates, because the gate part below sits at the board's own
    // origin. Moving that part would shift the front wall away from the drain.
    for (const BoardBox& b : boxes) (b.gate ? gateColliders : colliders).push_back(BoxChild(b.center, b.size));
    // A post is given as a vec2 whose y is the board's z. MakeCylinder gets half the height, so a
    // post centred at wallY reaches from the surface to the top of the walls.
    for (const vec2& post : L.posts) {
        phys::Shape::Child c;
        c.shape = phys::Shape::MakeCylinder(L.postRadius, L.wallHeight * 0.5f);
        c.position = vec3(post.x, F.wallY, post.y);
        colliders.push_back(c);
    }
    PartDesc board = Part(SQUARE_BOARD_PART, TILT_PART, PartKind::Kinematic, vec3(0.0f), vec3(1.0f));
    board.shape = PartShape::Custom;
    board.customShape = phys::Shape::MakeCompound(colliders);
    board.friction = L.boardFriction;
    board.bounciness = L.wallBounciness;
    parts.push_back(board);
    // The front wall beside the drain, carried by the board like the lid, and dropped by the gate.
    PartDesc gate = Part(SQUARE_GATE_PART, SQUARE_BOARD_PART, PartKind::Kinematic, vec3(0.0f), vec3(1.0f));
    // A body apart from the board's compound, so the front wall can drop while the floor and the
    // other walls stay where they are.
    gate.shape = PartShape::Custom;
    gate.customShape = phys::Shape::MakeCompound(gateColliders);
    gate.friction = L.boardFriction;
    gate.bounciness = L.wallBounciness;
    parts.push_back(gate);
    // The drawn boxes follow the same split as the colliders. A front piece parented to the board
    // would stay in view after the gate had dropped.
    for (const BoardBox& b : boxes) {
        PartDesc look = Part(b.name, b.gate ? SQUARE_GATE_PART : SQUARE_BOARD_PART, PartKind::Decoration, b.center, b.size);
        look.look = b.look;
        parts.push_back(look);
    }

    // The lid runs from here to the inner face of the front wall: by default from z = -2.3 to 3.2,
    // so 5.5 deep and centred at 0.45. Half its thickness is added to lidHeight below, which makes
    // lidHeight the height of its underside.
    const float lidBack = -F.half + sm::LID_BACK_IN;
    PartDesc lid = Part("SquareLid", SQUARE_BOARD_PART, PartKind::Kinematic,
                        vec3(0.0f, L.lidHeight + 0.5f * sm::LID_THICKNESS, (lidBack + F.half) * 0.5f),
                        vec3(2.0f * F.outer, sm::LID_THICKNESS, F.half - lidBack));
    lid.friction = L.boardFriction;
    lid.bounciness = L.wallBounciness;
    lid.layer = LAYER_GLASS;
    lid.look = Glass(sm::GLASS_OPACITY);
    parts.push_back(lid);
    for (size_t i = 0; i < L.posts.size(); ++i) {
        // Only the look of a post, since its collider is already in the board's compound. The size
        // holds the radius and the full height here, where MakeCylinder was given half.
        PartDesc post = Part("SquarePost" + std::to_string(i), SQUARE_BOARD_PART, PartKind::Decoration,
                             vec3(L.posts[i].x, F.wallY, L.posts[i].y), vec3(L.postRadius, L.wallHeight, 0.0f));
        post.shape = PartShape::Cylinder;
        post.look = Look(sm::POST_COLOR, 0.8f, 0.8f);
        parts.push_back(post);
    }
}

// The panels: a tile to see and a volume to touch, row by row from the back left.
void AddPanels(MachineDesc& desc, const SquareLayout& L, const Frame& F) {
    const float tileSize = L.panelSize - L.tileGap;
    for (int row = 0; row < sm::SIDE; ++row) {
        for (int col = 0; col < sm::SIDE; ++col) {
            // Row 0 is at the back and column 0 on the left. Row 2, column 3 is index 19, and its
            // middle is x = -3.2 + 3.5 * 0.8 = -0.4, z = -3.2 + 2.5 * 0.8 = -1.2.
            const int index = row * sm::SIDE + col;
            const vec3 c(-F.half + (static_cast<float>(col) + 0.5f) * L.panelSize, 0.0f,
                         -F.half + (static_cast<float>(row) + 0.5f) * L.panelSize);
            const std::string name = SquarePanelPart(index);
            // The lift is half the tile's thickness, so the underside lies on the floor's surface
            // and the top stands 0.008 above it.
            PartDesc tile = Part(name + "Tile", SQUARE_BOARD_PART, PartKind::Decoration, c + vec3(0.0f, sm::TILE_LIFT, 0.0f),
                                 vec3(tileSize, sm::TILE_THICKNESS, tileSize));
            // All tiles share this object name. The part name stays unique, and that is the one
            // the link step looks up.
            tile.objectName = "SquareTile";
            tile.look = Look(square::DARK, 0.5f);
            tile.look->emission = sm::TILE_GLOW;
            desc.parts.push_back(tile);
            // The volume covers the whole panel without the tile's gap, so neighbouring volumes
            // meet and a ball over a dark line is still in a panel. Raising it by half its height
            // starts it at the surface.
            PartDesc volume = Part(name, SQUARE_BOARD_PART, PartKind::Trigger, c + vec3(0.0f, L.panelTriggerHeight * 0.5f, 0.0f),
                                   vec3(L.panelSize, L.panelTriggerHeight, L.panelSize));
            volume.objectName = "SquarePanel";
            desc.parts.push_back(volume);
            AttachmentDesc a;
            a.object = name;
            // index, and name in the link below, are captured by value because the description
            // keeps these functions after the loop's variables are gone.
            a.attach = [index](eng::GameObject& o) { o.AddComponent<SquarePocket>().panelIndex = index; };
            a.link = [name](eng::GameObject& o, const machine::Resolver& names) {
                auto& trigger = *o.GetComponent<SquarePocket>();
                trigger.tile = &names.Get<eng::MeshRenderer>(name + "Tile");
                // The manager part is not in the description yet, as AddBehaviours adds it last.
                // Looking it up is therefore left to the link step and cannot move into attach.
                trigger.manager = &names.Get<SquareLottery>(SQUARE_MANAGER_PART);
            };
            desc.attachments.push_back(std::move(a));
        }
    }
}

// The feed, fixed in the machine's frame: the trough from under the release point down through
// the back wall's opening, its rails, the gate under its end and the plate behind its start.
void AddFeed(MachineDesc& desc, const SquareLayout& L, const Frame& F) {
    auto& parts = desc.parts;
    const vec3 spawn = F.spawn;
    const float startZ = spawn.z - sm::FEED_START_BEHIND, endZ = -F.half + sm::FEED_END_IN;
    const float endY = sm::FEED_END_HEIGHT;
    // The trough is worked out backwards from its fixed end: the start height follows from the
    // distance and the slope, so moving the release point in z lengthens the trough without
    // changing its angle. A positive turn about x tips the end nearer the board down.
    const float startY = endY + (endZ - startZ) * std::tan(sm::FEED_SLOPE_RADIANS);
    const float length = std::hypot(endZ - startZ, startY - endY);
    const float slope = std::atan2(startY - endY, endZ - startZ);
    const quat turn = glm::angleAxis(slope, vec3(1.0f, 0.0f, 0.0f));
    const vec3 normal = turn * vec3(0.0f, 1.0f, 0.0f);
    const vec3 mid(spawn.x, (startY + endY) * 0.5f, (startZ + endZ) * 0.5f);
    // mid lies on the surface the balls roll on, not in the middle of the box. The box is
    // therefore moved down half its thickness along the normal, which keeps FEED_END_HEIGHT true
    // for that surface.
    PartDesc ramp = Part("SquareRamp", MACHINE_PART, PartKind::Solid, mid - normal * (0.5f * sm::FEED_THICKNESS),
                         vec3(2.0f * sm::FEED_HALF_WIDTH, sm::FEED_THICKNESS, length));
    ramp.orientation = turn;
    ramp.friction = sm::FEED_FRICTION;
    ramp.look = Look(sm::FRAME_COLOR, 0.5f);
    parts.push_back(ramp);
    for (int side = -1; side <= 1; side += 2) {
        // The rails stand outside the trough, centred 0.55 to each side, so the full width of 1.0
        // stays free. Measured along the normal they reach from 0.05 below the trough's surface to
        // 0.55 above it, and the overlap leaves no slit at the edge.
        PartDesc rail = Part(side < 0 ? "SquareRampRailA" : "SquareRampRailB", MACHINE_PART, PartKind::Solid,
                             mid + vec3(static_cast<float>(side) * (sm::FEED_HALF_WIDTH + 0.5f * sm::FEED_RAIL_THICKNESS), 0.0f, 0.0f) +
                                 normal * sm::FEED_RAIL_LIFT,
                             vec3(sm::FEED_RAIL_THICKNESS, sm::FEED_RAIL_HEIGHT, length));
        rail.orientation = turn;
        rail.look = Glass(sm::GLASS_OPACITY);
        rail.layer = LAYER_GLASS;
        parts.push_back(rail);
    }
    // The board rocks through the gate (fixed and moving parts do not collide), the balls cannot.
    const float t = L.wallThickness;
    // The height of the trough's surface above the middle of the back wall, less the gap: by
    // default 0.7 + 0.325 * tan(0.21) - 0.12, about 0.65. The gap is taken from the upper surface,
    // so it has to stay larger than the trough's thickness of 0.1 or the gate would reach into the
    // trough.
    const float gateTop = endY + (endZ + F.half + t * 0.5f) * std::tan(sm::FEED_SLOPE_RADIANS) - sm::FEED_GATE_GAP;
    PartDesc gate = Part("SquareFeedGate", MACHINE_PART, PartKind::Solid,
                         vec3(spawn.x, (gateTop + sm::FEED_GATE_BOTTOM) * 0.5f, -F.half - t * 0.5f),
                         vec3(2.0f * sm::FEED_HALF_WIDTH, gateTop - sm::FEED_GATE_BOTTOM, t));
    gate.look = Look(sm::FRAME_COLOR, 0.5f);
    parts.push_back(gate);
    // The plate's front face is flush with the trough's start, and its width takes in both rails.
    // It reaches from 0.2 below the start height to 1.4 above it.
    PartDesc back = Part("SquareRampBack", MACHINE_PART, PartKind::Solid,
                         vec3(spawn.x, startY + sm::FEED_BACK_RISE, startZ - 0.5f * sm::FEED_BACK_THICKNESS),
                         vec3(2.0f * sm::FEED_HALF_WIDTH + 2.0f * sm::FEED_RAIL_THICKNESS, sm::FEED_BACK_HEIGHT, sm::FEED_BACK_THICKNESS));
    back.look = Glass(sm::GLASS_OPACITY);
    back.layer = LAYER_GLASS;
    parts.push_back(back);
}

// Below the drain: a tray that holds whatever falls, under the exit height.
void AddTray(MachineDesc& desc, const SquareLayout& L, const Frame& F) {
    // EXIT_HEIGHT is a world height, so the pivot's y is taken off to bring it into the machine's
    // frame. The tray has to stay below the exit height, because CollectFinished only removes a
    // ball that has come down to it.
    const float trayY = square::EXIT_HEIGHT - sm::TRAY_BELOW_EXIT - L.pivot.y;
    const float depth = sm::TRAY_BACK_IN + sm::TRAY_FRONT_OUT;
    PartDesc tray = Part("SquareTray", MACHINE_PART, PartKind::Solid,
                         vec3(0.0f, trayY, F.half + (sm::TRAY_FRONT_OUT - sm::TRAY_BACK_IN) * 0.5f),
                         vec3(2.0f * F.outer + sm::TRAY_EXTRA_WIDTH, sm::TRAY_THICKNESS, depth));
    tray.look = Look(sm::TRAY_COLOR);
    desc.parts.push_back(tray);
}

// This ball is the template that the manager's link stores as ballPrefab, and SquareLottery::Drop
// makes each ball in play from it. Its drag and radius come from the layout so they can be varied;
// the other values are fixed.
void AddBall(MachineDesc& desc, const SquareLayout& L) {
    desc.parts.push_back(machine::LotteryBallPart(SQUARE_BALL_PART, L.ballRadius, Look(sm::BALL_COLOR, 0.95f, 0.9f),
                                                  {.mass = sm::BALL_MASS,
                                                   .friction = sm::BALL_FRICTION,
                                                   .bounciness = sm::BALL_BOUNCINESS,
                                                   .linearDrag = L.ballDrag,
                                                   .maxSpin = sm::BALL_MAX_SPIN}));
}

void AttachDigit(eng::GameObject& o, float size) {
    auto& digit = o.AddComponent<DigitSystem>();
    digit.numSprite = scenes::DigitSprites(o.GetScene().GetEngine());
    digit.defaultSize = size;
    digit.maxSize = size * 1.3f;
    digit.centerMode = DigitSystem::CENTERING::CENTER;
}

// The counters on screen, shown while a lottery runs.
void AddDisplay(MachineDesc& desc) {
    PartDesc display = Part(SQUARE_DISPLAY_PART, "", PartKind::Screen, vec3(sm::DISPLAY_AT, 0.0f), vec3(sm::DISPLAY_SIZE, 0.0f));
    display.anchor = vec2(0.5f, 0.0f);
    // Starts hidden. LotManager switches this parent on when a lottery begins and off when it
    // ends.
    display.active = false;
    desc.parts.push_back(display);
    desc.parts.push_back(Part("SquarePanelDigit", SQUARE_DISPLAY_PART, PartKind::Screen, vec3(-sm::DIGIT_OFFSET_X, 0.0f, 0.0f),
                              vec3(sm::DIGIT_SIZE, 0.0f)));
    desc.parts.push_back(Part("SquareJackpotDigit", SQUARE_DISPLAY_PART, PartKind::Screen, vec3(sm::DIGIT_OFFSET_X, 0.0f, 0.0f),
                              vec3(sm::DIGIT_SIZE, 0.0f)));
    desc.attachments.push_back({"SquarePanelDigit", [](eng::GameObject& o) { AttachDigit(o, sm::DIGIT_SCALE); }, nullptr});
    desc.attachments.push_back({"SquareJackpotDigit", [](eng::GameObject& o) { AttachDigit(o, sm::DIGIT_SCALE); }, nullptr});
}

// The board's rocking and the lottery's programme, wired to the panels, ball and counters.
void AddBehaviours(MachineDesc& desc) {
    desc.attachments.push_back({SQUARE_BOARD_PART, [](eng::GameObject& o) { o.AddComponent<SquareBoard>(); }, nullptr});
    desc.parts.push_back(Part(SQUARE_MANAGER_PART, MACHINE_PART, PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    AttachmentDesc manager;
    manager.object = SQUARE_MANAGER_PART;
    manager.attach = [](eng::GameObject& o) { o.AddComponent<SquareLottery>(); };
    manager.link = [](eng::GameObject& o, const machine::Resolver& names) {
        auto& m = *o.GetComponent<SquareLottery>();
        m.ballPrefab = &names.Object(SQUARE_BALL_PART);
        m.jpcParent = &names.Object(SQUARE_DISPLAY_PART);
        m.panelDigit = &names.Get<DigitSystem>("SquarePanelDigit");
        m.jackpotDigit = &names.Get<DigitSystem>("SquareJackpotDigit");
        // Emptied first so that linking again would not append a second set. Filling in index
        // order makes a panel's place in the list equal to its panelIndex.
        m.panels.clear();
        for (int i = 0; i < square::PANEL_COUNT; ++i) m.panels.push_back(&names.Get<SquarePocket>(SquarePanelPart(i)));
    };
    desc.attachments.push_back(std::move(manager));
    // The keeper sits on an anchor of its own, fixed in the machine, and not on the gate it
    // releases.
    desc.parts.push_back(Part(SQUARE_GATE_KEEPER_PART, MACHINE_PART, PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    desc.attachments.push_back({SQUARE_GATE_KEEPER_PART,
                                [](eng::GameObject& o) {
                                    auto& keeper = o.AddComponent<TimedRelease>();
                                    keeper.releaseEvent = "square.gate_open";
                                    keeper.releaseSeconds = SQUARE_GATE_OPEN_SECONDS;
                                },
                                [](eng::GameObject& o, const machine::Resolver& names) {
                                    auto& keeper = *o.GetComponent<TimedRelease>();
                                    const SquareLottery* lottery = &names.Get<SquareLottery>(SQUARE_MANAGER_PART);
                                    // The keeper holds a function instead of a value, so it can
                                    // ask for the lottery's current state. The captured pointer
                                    // requires the manager's component to live as long as the
                                    // keeper uses it.
                                    keeper.holds = [lottery] { return lottery->running(); };
                                    keeper.body = &names.Object(SQUARE_GATE_PART);
                                }});
}

}  // namespace

// The member defaults of SquareLayout are the layout in play. They leave posts empty, so both post
// loops in AddBoard add nothing unless a caller fills the list.
SquareLayout DefaultSquareLayout() {
    SquareLayout layout;
    return layout;
}

// Two digits with a leading zero: 7 gives SquarePanel07 and 63 gives SquarePanel63. AddPanels and
// the manager's link both build their names here, so the two cannot drift apart.
std::string SquarePanelPart(int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "SquarePanel%02d", index);
    return buf;
}

machine::MachineDesc SquareMachine(const SquareLayout& L) {
    machine::MachineDesc desc;
    desc.name = "square";
    const Frame frame(L);
    // Goes first, so the machine's anchor and the board are already listed when later parts name
    // them as parents.
    AddBoard(desc, L, frame);
    AddPanels(desc, L, frame);
    AddFeed(desc, L, frame);
    AddTray(desc, L, frame);
    AddBall(desc, L);
    AddDisplay(desc);
    AddBehaviours(desc);
    return desc;
}

}  // namespace game
