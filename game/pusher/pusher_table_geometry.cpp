// The pusher table's bodies and pictures, from the layout numbers.
#include <cmath>

#include "engine/scene/renderers.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/pusher/delete_wall.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/pusher.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

using eng::vec2;
using eng::vec3;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using scenes::Attach;
using scenes::BoxPart;
using scenes::Paint;
using scenes::Rgb;

// A fixed box of the machine: collider and, when it has a look, picture.
PartDesc Wall(const char* name, vec3 center, vec3 half, const std::optional<eng::render::Material>& look,
              float friction = table::COIN_FRICTION) {
    PartDesc p = BoxPart(name, PartKind::Solid, center, half);
    p.look = look;
    p.friction = friction;
    return p;
}

const char* SideName(int side, const char* right, const char* left) { return side < 0 ? right : left; }

void AddCameraAndLight(MachineDesc& d) {
    PartDesc camera = scenes::AnchorPart("Main Camera", vec3(table::CAMERA_X, table::CAMERA_Y, table::CAMERA_Z));
    camera.tiltDegrees = vec3(table::CAMERA_PITCH, table::CAMERA_YAW, 0.0f);
    d.parts.push_back(camera);
    d.attachments.push_back(Attach<eng::CameraComponent>("Main Camera", [](eng::CameraComponent& c, eng::GameObject&) {
        c.fieldOfView = 60.0f;
        c.clearColor = Rgb(0x1A0B2E);
    }));

    PartDesc light = scenes::AnchorPart("Light");
    light.tiltDegrees = vec3(58.0f, 165.0f, 0.0f);
    d.parts.push_back(light);
    d.attachments.push_back(Attach<eng::LightComponent>("Light", [](eng::LightComponent& l, eng::GameObject&) {
        l.color = vec3(1.0f, 0.96f, 0.9f);
        l.ambient = vec3(0.38f, 0.34f, 0.42f);
    }));
}

// The clear panels of the table: the side slants, the front glass, the rain's sheds.
eng::render::Material TableGlass() {
    eng::render::Material m = Paint(Rgb(0x9FE8FF, 0.16f), 0.9f);
    m.transparent = true;
    m.castsShadow = false;
    return m;
}

void AddField(MachineDesc& d) {
    using namespace table;
    const eng::render::Material field = Paint(Rgb(0x2A1B5E), 0.35f);
    const eng::render::Material wall = Paint(Rgb(0xFF4FA3), 0.4f);
    const eng::render::Material gold = Paint(Rgb(0xFFCF33), 0.7f, 0.8f);
    const eng::render::Material glass = TableGlass();

    // The floor under the pusher and the field, ending at the front edge. It is thick, so that a
    // coin the pile presses into it is pushed back up, never out through its underside.
    const float floorLength = FRONT_EDGE_Z - FIELD_BACK_Z;
    const float floorHalf = 0.5f * (FIELD_TOP - (POCKET_BOTTOM - 0.4f));
    d.parts.push_back(Wall("Field", vec3(0.0f, FIELD_TOP - floorHalf, FIELD_BACK_Z + floorLength * 0.5f),
                           vec3(FIELD_HALF_WIDTH, floorHalf, floorLength * 0.5f), field));
    // The gutters' floors, as deep as the pockets', reaching into the walls and on under the field
    // (table_layout.hpp says why).
    const eng::render::Material gutter = Paint(Rgb(0x120A24), 0.2f);
    const float gutterOuter = HALF_WIDTH + 0.3f;
    for (int side = -1; side <= 1; side += 2)
        d.parts.push_back(Wall(SideName(side, "GutterFloorRight", "GutterFloorLeft"),
                               vec3(static_cast<float>(side) * (GUTTER_FLOOR_INNER_X + gutterOuter) * 0.5f,
                                    POCKET_BOTTOM - GUTTER_FLOOR_THICKNESS * 0.5f, FIELD_BACK_Z + floorLength * 0.5f),
                               vec3((gutterOuter - GUTTER_FLOOR_INNER_X) * 0.5f, GUTTER_FLOOR_THICKNESS * 0.5f,
                                    floorLength * 0.5f),
                               gutter));

    // Side walls along the whole machine, the pockets included.
    const float wallBack = FIELD_BACK_Z, wallFront = FRONT_EDGE_Z + POCKET_DEPTH + 0.3f;
    const float wallBottom = POCKET_BOTTOM - 0.4f;
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (HALF_WIDTH + 0.4f);
        d.parts.push_back(Wall(SideName(side, "WallRight", "WallLeft"),
                               vec3(x, (wallBottom + SIDE_WALL_TOP) * 0.5f, (wallBack + wallFront) * 0.5f),
                               vec3(0.4f, (SIDE_WALL_TOP - wallBottom) * 0.5f, (wallFront - wallBack) * 0.5f), wall));
        // Leaning outward over the wall, so the jackpot rain beyond the wall slides back in.
        const float lean = std::atan2(SLANT_OUT, SLANT_TOP - SIDE_WALL_TOP);
        const float slantHalfHeight = 0.5f * std::hypot(SLANT_OUT, SLANT_TOP - SIDE_WALL_TOP);
        // The inner face lies where a 0.08 half-thick panel centred here had it; the extra thickness
        // goes outward along the panel's normal (out and a little down).
        const float sideF = static_cast<float>(side);
        const vec3 outward(sideF * std::cos(lean), -std::sin(lean), 0.0f);
        const vec3 slantCenter = vec3(sideF * (HALF_WIDTH + 0.5f * SLANT_OUT + 0.1f), (SIDE_WALL_TOP + SLANT_TOP) * 0.5f,
                                      (SLANT_FRONT_Z + SLANT_BACK_Z) * 0.5f) +
                                 outward * (SLANT_HALF_THICKNESS - 0.08f);
        PartDesc slant = Wall(SideName(side, "SlantRight", "SlantLeft"), slantCenter,
                              vec3(SLANT_HALF_THICKNESS, slantHalfHeight, (SLANT_FRONT_Z - SLANT_BACK_Z) * 0.5f), glass);
        slant.orientation = glm::angleAxis(static_cast<float>(-side) * lean, vec3(0.0f, 0.0f, 1.0f));
        d.parts.push_back(slant);
    }

    // Below the front edge: pocket floor, front wall, and the dividers between win and sides.
    const float pocketMidZ = FRONT_EDGE_Z + POCKET_DEPTH * 0.5f;
    d.parts.push_back(Wall("PocketFloor", vec3(0.0f, POCKET_BOTTOM - 0.2f, pocketMidZ),
                           vec3(HALF_WIDTH + 0.3f, 0.2f, POCKET_DEPTH * 0.5f + 0.3f), field));
    d.parts.push_back(Wall("FrontWall", vec3(0.0f, (POCKET_BOTTOM + FRONT_WALL_TOP) * 0.5f, FRONT_EDGE_Z + POCKET_DEPTH + 0.15f),
                           vec3(HALF_WIDTH + 0.3f, (FRONT_WALL_TOP - POCKET_BOTTOM) * 0.5f, 0.15f), glass));
    for (int side = -1; side <= 1; side += 2) {
        PartDesc divider = Wall(SideName(side, "PocketDividerRight", "PocketDividerLeft"),
                                vec3(static_cast<float>(side) * WIN_HALF_WIDTH, (POCKET_BOTTOM + POCKET_TOP) * 0.5f, pocketMidZ),
                                vec3(0.04f, (POCKET_TOP - POCKET_BOTTOM) * 0.5f, POCKET_DEPTH * 0.5f), gold);
        divider.objectName = "PocketDivider";
        d.parts.push_back(divider);
    }

    // The back wall's bar sweeps the deck; the guard above it stops thrown coins.
    const float wallZ = BACK_WALL_FRONT_Z - BACK_WALL_THICKNESS * 0.5f;
    d.parts.push_back(Wall("BackBar", vec3(0.0f, (BACK_BAR_BOTTOM + BACK_BAR_TOP) * 0.5f, wallZ),
                           vec3(HALF_WIDTH, (BACK_BAR_TOP - BACK_BAR_BOTTOM) * 0.5f, BACK_WALL_THICKNESS * 0.5f), gold));
    PartDesc guard = Wall("ThrowGuard", vec3(0.0f, (BACK_BAR_TOP + GUARD_TOP) * 0.5f, wallZ),
                          vec3(HALF_WIDTH, (GUARD_TOP - BACK_BAR_TOP) * 0.5f, BACK_WALL_THICKNESS * 0.5f), glass);
    guard.layer = LAYER_THROW_GUARD;
    d.parts.push_back(guard);
    // Behind the guard, the sides beyond the chute are closed, so nothing thrown over the bar
    // is ever out of reach.
    const float behindLength = BACK_WALL_FRONT_Z - BACK_WALL_THICKNESS - CHUTE_BACK_Z;
    d.parts.push_back(Wall("BackShelf", vec3(0.0f, GUARD_TOP + SHELF_THICKNESS * 0.5f, CHUTE_BACK_Z + behindLength * 0.5f),
                           vec3(HALF_WIDTH, SHELF_THICKNESS * 0.5f, behindLength * 0.5f + 0.01f), std::nullopt));

    // Closed all round behind the back wall (see table_layout.hpp): the deck cover at the bar's
    // height, the blocks beside the chute up to the shelf, and the back panel.
    const float behindFront = BACK_WALL_FRONT_Z - BACK_WALL_THICKNESS;
    const float behindMidZ = (behindFront + FIELD_BACK_Z) * 0.5f;
    const float behindHalfZ = (behindFront - FIELD_BACK_Z) * 0.5f;
    d.parts.push_back(Wall("DeckCover", vec3(0.0f, (BACK_BAR_BOTTOM + BACK_BAR_TOP) * 0.5f, behindMidZ),
                           vec3(HALF_WIDTH, (BACK_BAR_TOP - BACK_BAR_BOTTOM) * 0.5f, behindHalfZ), std::nullopt));
    for (int side = -1; side <= 1; side += 2) {
        PartDesc fill = Wall(SideName(side, "ChuteSideFillRight", "ChuteSideFillLeft"),
                             vec3(static_cast<float>(side) * (CHUTE_SIDE_FILL_INNER + HALF_WIDTH) * 0.5f,
                                  (BACK_BAR_TOP + GUARD_TOP) * 0.5f, behindMidZ),
                             vec3((HALF_WIDTH - CHUTE_SIDE_FILL_INNER) * 0.5f, (GUARD_TOP - BACK_BAR_TOP) * 0.5f, behindHalfZ),
                             wall);
        fill.objectName = "ChuteSideFill";
        d.parts.push_back(fill);
    }
    const float panelTop = GUARD_TOP + SHELF_THICKNESS + 0.3f;
    d.parts.push_back(Wall("BackPanel", vec3(0.0f, (wallBottom + panelTop) * 0.5f, FIELD_BACK_Z - BACK_PANEL_THICKNESS * 0.5f),
                           vec3(HALF_WIDTH + 0.8f, (panelTop - wallBottom) * 0.5f, BACK_PANEL_THICKNESS * 0.5f), wall));
}

// A steep glass strip along the rain's line from its top edge down to an eave over a gutter.
PartDesc RainShed(const char* name, vec2 top, vec2 eave, float friction) {
    using namespace table;
    const eng::render::Material glass = TableGlass();
    const float thickness = 0.06f;
    // Its slope from the end further toward -x to the other, so that the box's own up is the
    // face the rain lands on.
    const vec2 run = top.x > eave.x ? top - eave : eave - top;
    const float angle = std::atan2(run.y, run.x);
    // The top face runs through the top edge and the eave; the box's centre is half a thickness
    // under it.
    const vec3 under = vec3(std::sin(angle), -std::cos(angle), 0.0f) * (thickness * 0.5f);
    const vec3 center = vec3((top + eave) * 0.5f, Jackpot::RAIN_Z) + under;
    PartDesc shed = Wall(name, center, vec3(0.5f * glm::length(run), thickness * 0.5f, RAIN_ROOF_HALF_DEPTH), glass, friction);
    shed.orientation = glm::angleAxis(angle, vec3(0.0f, 0.0f, 1.0f));
    return shed;
}

// The rain roof over the right gutter and the rain guard over the left (table_layout.hpp).
void AddRainSheds(MachineDesc& d) {
    using namespace table;
    d.parts.push_back(RainShed("RainRoof", vec2(RAIN_ROOF_TOP_X, RAIN_ROOF_TOP_Y), vec2(RAIN_ROOF_EAVE_X, RAIN_ROOF_EAVE_Y),
                               RAIN_ROOF_FRICTION));
    d.parts.push_back(RainShed("RainGuard", vec2(RAIN_GUARD_TOP_X, RAIN_GUARD_TOP_Y), vec2(RAIN_GUARD_EAVE_X, RAIN_GUARD_EAVE_Y),
                               RAIN_GUARD_FRICTION));
}

void AddChute(MachineDesc& d) {
    using namespace table;
    const eng::render::Material chute = Paint(Rgb(0xFFB020), 0.6f, 0.6f);
    const eng::render::Material rail = Paint(Rgb(0x22D3FF), 0.5f);
    const float length = std::hypot(BACK_WALL_FRONT_Z - CHUTE_BACK_Z, ChuteY(CHUTE_BACK_Z) - CHUTE_EXIT_Y);
    const float angle = std::atan(CHUTE_SLOPE);
    const float midZ = (BACK_WALL_FRONT_Z + CHUTE_BACK_Z) * 0.5f;
    const float thickness = 0.1f;
    // The plate's top surface passes through ChuteY; its centre sits half a thickness below it.
    const vec3 normal(0.0f, std::cos(angle), std::sin(angle));
    const vec3 center = vec3(0.0f, ChuteY(midZ), midZ) - normal * (thickness * 0.5f);
    const eng::quat tilt = glm::angleAxis(angle, vec3(1.0f, 0.0f, 0.0f));
    PartDesc plate = Wall("WinChute", center, vec3(CHUTE_HALF_WIDTH, thickness * 0.5f, length * 0.5f), chute, CHUTE_FRICTION);
    plate.orientation = tilt;
    d.parts.push_back(plate);
    for (int side = -1; side <= 1; side += 2) {
        const vec3 c = center + vec3(static_cast<float>(side) * (CHUTE_HALF_WIDTH + 0.05f), 0.0f, 0.0f) +
                       normal * (CHUTE_WALL_HEIGHT * 0.5f);
        PartDesc r = Wall(SideName(side, "ChuteRailRight", "ChuteRailLeft"), c,
                          vec3(0.05f, CHUTE_WALL_HEIGHT * 0.5f + thickness, length * 0.5f), rail);
        r.objectName = "ChuteRail";
        r.orientation = tilt;
        d.parts.push_back(r);
    }
    d.parts.push_back(Wall("ChuteBack", vec3(0.0f, ChuteY(CHUTE_BACK_Z) + 0.6f, CHUTE_BACK_Z - 0.1f),
                           vec3(HALF_WIDTH, 1.2f, 0.1f), rail));
}

void AddPusher(MachineDesc& d) {
    using namespace table;
    const float halfHeight = (DECK_TOP - PUSHER_BOTTOM) * 0.5f;
    PartDesc plate = BoxPart("Pusher", PartKind::Kinematic, vec3(0.0f, PUSHER_BOTTOM + halfHeight, PUSHER_CENTER_Z),
                             vec3(PUSHER_HALF_WIDTH, halfHeight, PUSHER_LENGTH * 0.5f));
    plate.friction = COIN_FRICTION;
    plate.look = Paint(Rgb(0xDDE3EE), 0.9f, 0.9f);
    d.parts.push_back(plate);
    d.attachments.push_back(Attach<Pusher>("Pusher"));
}

machine::AttachmentDesc DropWall(const char* object, const char* where, bool isWin, bool isCatch = false) {
    return Attach<DeleteWall>(object, [where, isWin, isCatch](DeleteWall& wall, eng::GameObject&) {
        wall.isWinWall = isWin;
        wall.isCatch = isCatch;
        wall.where = where;
    });
}

void AddVolumes(MachineDesc& d) {
    using namespace table;
    const float pocketMidZ = FRONT_EDGE_Z + POCKET_DEPTH * 0.5f;
    const float pocketHalfY = (POCKET_TOP - POCKET_BOTTOM) * 0.5f;
    const float pocketMidY = (POCKET_TOP + POCKET_BOTTOM) * 0.5f;
    d.parts.push_back(BoxPart("WinPocket", PartKind::Trigger, vec3(0.0f, pocketMidY, pocketMidZ),
                              vec3(WIN_HALF_WIDTH, pocketHalfY, POCKET_DEPTH * 0.5f)));
    d.attachments.push_back(DropWall("WinPocket", "win", true));
    const float sideHalf = (HALF_WIDTH - WIN_HALF_WIDTH) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        // World +x is the left of the screen from the home camera.
        const char* name = side > 0 ? "DropLeft" : "DropRight";
        d.parts.push_back(BoxPart(name, PartKind::Trigger,
                                  vec3(static_cast<float>(side) * (WIN_HALF_WIDTH + sideHalf), pocketMidY, pocketMidZ),
                                  vec3(sideHalf, pocketHalfY, POCKET_DEPTH * 0.5f)));
        d.attachments.push_back(DropWall(name, side > 0 ? "left" : "right", false));
        // The gutter along the side, from the back panel to the front edge: its coins are lost at
        // that side like the front corner's.
        const char* gutter = side > 0 ? "GutterLeft" : "GutterRight";
        const float gutterLength = FRONT_EDGE_Z - FIELD_BACK_Z;
        d.parts.push_back(BoxPart(gutter, PartKind::Trigger,
                                  vec3(static_cast<float>(side) * (FIELD_HALF_WIDTH + HALF_WIDTH) * 0.5f, pocketMidY,
                                       FIELD_BACK_Z + gutterLength * 0.5f),
                                  vec3(GUTTER_WIDTH * 0.5f, pocketHalfY, gutterLength * 0.5f)));
        d.attachments.push_back(DropWall(gutter, side > 0 ? "left" : "right", false));
    }
    d.parts.push_back(BoxPart("CatchVolume", PartKind::Trigger, vec3(0.0f, CATCH_TOP - CATCH_DEPTH * 0.5f, 0.0f),
                              vec3(CATCH_HALF_SPAN, CATCH_DEPTH * 0.5f, CATCH_HALF_SPAN)));
    d.attachments.push_back(DropWall("CatchVolume", "catch", false, true));
    d.attachments.push_back(
        Attach<StrayCatcher>("CatchVolume", [](StrayCatcher& c, eng::GameObject&) { c.catchBelowY = table::CATCH_TOP; }));
    // Field balls reach it once they are off the chute and on the table. It spans the whole pile,
    // and only balls care: on its own layer, coins never meet it.
    PartDesc dragReset = BoxPart("BallDragReset", PartKind::Trigger,
                                 vec3(0.0f, FIELD_TOP + 1.2f, (BACK_WALL_FRONT_Z + FRONT_EDGE_Z) * 0.5f + 0.3f),
                                 vec3(HALF_WIDTH, 1.0f, (FRONT_EDGE_Z - BACK_WALL_FRONT_Z) * 0.5f - 0.3f));
    dragReset.layer = LAYER_BALL_SENSOR;
    d.parts.push_back(dragReset);
    d.attachments.push_back(Attach<BallDragReset>("BallDragReset"));
}

void AddWinBox(MachineDesc& d) {
    using namespace table;
    d.parts.push_back(scenes::AnchorPart("WinBox", vec3(0.0f, WIN_BOX_BASE_Y, WIN_BOX_Z)));
    // What rises while paying out (InputCoins moves it).
    d.parts.push_back(scenes::AnchorPart("WinBoxParent", vec3(0.0f), "WinBox"));
    const eng::render::Material frame = Paint(Rgb(0xF0263C), 0.5f);
    eng::render::Material lamp = Paint(Rgb(0xFFE23B));
    lamp.emission = 1.0f;
    auto decor = [&d](const char* name, vec3 localCenter, vec3 half, const eng::render::Material& look) -> PartDesc& {
        PartDesc p = BoxPart(name, PartKind::Decoration, localCenter, half);
        p.parent = "WinBoxParent";
        p.look = look;
        d.parts.push_back(p);
        return d.parts.back();
    };
    // A hopper mouth over the chute: a lintel with a lamp strip and two posts.
    decor("Lintel", vec3(0.0f, 1.05f, 0.0f), vec3(1.6f, 0.18f, 0.45f), frame);
    decor("LampStrip", vec3(0.0f, 1.05f, 0.46f), vec3(1.4f, 0.08f, 0.02f), lamp);
    for (int side = -1; side <= 1; side += 2)
        decor(SideName(side, "PostRight", "PostLeft"), vec3(static_cast<float>(side) * 1.5f, 0.45f, 0.0f),
              vec3(0.1f, 0.6f, 0.4f), frame)
            .objectName = "Post";
}

void AddTemplates(MachineDesc& d) {
    using namespace table;
    PartDesc coin;
    coin.name = "Coin";
    coin.isTemplate = true;
    coin.kind = PartKind::Dynamic;
    coin.shape = machine::PartShape::Cylinder;
    coin.size = vec3(COIN_RADIUS, 2.0f * COIN_HALF_THICKNESS, 0.0f);
    coin.tag = Globals::TAG_COIN;
    coin.mass = COIN_MASS;
    coin.friction = COIN_FRICTION;
    coin.bounciness = COIN_BOUNCINESS;
    coin.centerOfMass = InputCoins::COIN_CENTER_OF_MASS;
    coin.look = Paint(vec4(1.0f), 0.8f, 0.85f);
    coin.mesh = machine::PartMesh::Coin;
    coin.instanced = true;
    d.parts.push_back(coin);
    d.attachments.push_back(Attach<CoinMarker>("Coin"));

    PartDesc ball;
    ball.name = "Ball";
    ball.isTemplate = true;
    ball.kind = PartKind::Dynamic;
    ball.shape = machine::PartShape::Sphere;
    ball.size = vec3(BALL_RADIUS);
    ball.tag = Globals::TAG_FIELD_BALL;
    ball.layer = LAYER_FIELD_BALL;
    ball.mass = 1.0f;
    ball.friction = 0.4f;
    ball.bounciness = 0.2f;
    ball.maxAngularVelocity = 50.0f;
    ball.look = Paint(Rgb(0xFF2D6F), 0.9f, 0.3f);
    d.parts.push_back(ball);
}

}  // namespace

void AddTableGeometry(MachineDesc& desc) {
    AddCameraAndLight(desc);
    AddField(desc);
    AddChute(desc);
    AddRainSheds(desc);
    AddPusher(desc);
    AddVolumes(desc);
    AddWinBox(desc);
    AddTemplates(desc);
}

machine::MachineDesc PusherTableDesc(const MainGameOptions& options) {
    MachineDesc desc;
    desc.name = PUSHER_TABLE_MACHINE;
    AddTableGeometry(desc);
    AddTableInputAndScreen(desc, options);
    AddTableCabinet(desc);
    AddCoinFinish(desc);
    AddCounterConsole(desc);
    AddTableFeedback(desc);
    return desc;
}

}  // namespace game
