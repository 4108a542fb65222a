/*
 * Describes the machine as data: a list of parts, and a list of attachments that refer to those
 * parts by name. The first callback of an attachment adds components to its object, and the main
 * part's second callback looks up the finished objects by name and links them to the lottery. That
 * link step needs the sprites and pockets in place, so their first callbacks have to run before
 * it.
 */
#include "game/lottery/bingo_machine_desc.hpp"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/lottery/bingo_chance_pocket.hpp"
#include "game/lottery/bingo_chance_wheel.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/lottery/bingo_machine_shapes.hpp"
#include "game/lottery/lot_ball.hpp"
#include "game/machine/lottery_ball_part.hpp"

namespace game::bingo_machine {

namespace {

using machine::AttachmentDesc;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::PartMesh;
using machine::PartShape;
namespace render = eng::render;

render::Material Paint(eng::vec4 color, float specular, float metallic = 0.0f) {
    render::Material m;
    m.color = color;
    m.specular = specular;
    m.metallic = metallic;
    return m;
}

PartDesc Body(const char* name, PartKind kind, const Pieces& pieces, const std::string& meshKey, render::Material look) {
    PartDesc part;
    part.name = name;
    part.kind = kind;
    part.shape = PartShape::Custom;
    // A decoration gets no collider; other kinds collide with the same pieces that they draw.
    if (kind != PartKind::Decoration) part.customShape = CompoundOf(pieces);
    part.look = look;
    part.mesh = PartMesh::Custom;
    part.meshKey = meshKey;
    // The list is captured by value because callers pass temporaries, which are gone by the time
    // the mesh is made.
    part.makeMesh = [pieces] { return MeshOf(pieces); };
    return part;
}

}  // namespace

// Both the part list and the later lookups build names here, so the two cannot drift apart.
std::string PocketPart(int pocket) { return "Lot01_Pocket" + std::to_string(pocket); }
std::string FacePart(int pocket) { return "Lot01_Face" + std::to_string(pocket); }

MachineDesc BingoChanceMachineDesc() {
    MachineDesc desc;
    desc.name = MACHINE_NAME;

    PartDesc bowl = Body(BOWL_PART, PartKind::Solid, BowlPieces(), "bingo.bowl", Paint(eng::vec4(0.12f, 0.16f, 0.45f, 1.0f), 0.4f));
    // The bowl's pieces are in the wheel's frame, so both parts need the same centre to fit
    // together.
    bowl.center = CENTER;
    bowl.friction = BOWL_FRICTION;
    desc.parts.push_back(bowl);

    // No centre is set: these pieces are already in world coordinates, and an offset would move
    // the chute off the spawn point.
    PartDesc chute = Body(CHUTE_PART, PartKind::Solid, ChutePieces(), "bingo.chute", Paint(eng::vec4(0.2f, 0.8f, 1.0f, 1.0f), 0.5f));
    chute.friction = CHUTE_FRICTION;
    desc.parts.push_back(chute);

    // Kinematic and without a parent, which BingoChanceWheel requires to turn it through the
    // physics body instead of setting its rotation directly.
    PartDesc wheel = Body(WHEEL_PART, PartKind::Kinematic, WheelPieces(), "bingo.wheel", Paint(eng::vec4(0.55f, 0.06f, 0.22f, 1.0f), 0.5f));
    wheel.center = CENTER;
    wheel.friction = WHEEL_FRICTION;
    desc.parts.push_back(wheel);

    // Only drawn: the wheel's own pieces already include the dividers for collision. As a child of
    // the wheel it turns with them.
    PartDesc dividers = Body("Lot01_Dividers", PartKind::Decoration, DividerPieces(), "bingo.dividers",
                             Paint(eng::vec4(1.0f, 0.8f, 0.25f, 1.0f), 0.8f, 0.8f));
    dividers.parent = WHEEL_PART;
    desc.parts.push_back(dividers);

    for (int pocket = 1; pocket <= POCKETS; ++pocket) {
        // In the wheel's frame, hence the wheel as parent: pocket 3 sits at 22.5 + 2 * 45 = 112.5
        // degrees and is carried round.
        const Piece volume = PocketTrigger(pocket);
        PartDesc trigger;
        trigger.name = PocketPart(pocket);
        trigger.parent = WHEEL_PART;
        trigger.kind = PartKind::Trigger;
        trigger.shape = PartShape::Box;
        trigger.size = volume.size;
        trigger.center = volume.position;
        trigger.orientation = volume.rotation;
        desc.parts.push_back(trigger);

        PartDesc face;
        face.name = FacePart(pocket);
        face.parent = WHEEL_PART;
        face.kind = PartKind::Anchor;
        face.center = FacePosition(pocket);
        face.orientation = FaceRotation(pocket);
        desc.parts.push_back(face);

        // The number is captured by value, since the callback outlives this turn of the loop.
        desc.attachments.push_back(AttachmentDesc{trigger.name, [pocket](eng::GameObject& o) {
                                                      o.AddComponent<BingoChancePocket>().pocketType = pocket;
                                                  }, {}});
        desc.attachments.push_back(AttachmentDesc{face.name, [](eng::GameObject& o) { o.AddComponent<eng::SpriteRenderer>().sortingOrder = 4; }, {}});
    }
    desc.attachments.push_back(AttachmentDesc{WHEEL_PART, [](eng::GameObject& o) { o.AddComponent<BingoChanceWheel>(); }, {}});

    desc.parts.push_back(machine::LotteryBallPart(BALL_TEMPLATE, BALL_RADIUS, Paint(eng::vec4(1.0f, 1.0f, 1.0f, 1.0f), 0.9f, 0.2f),
                                                  {.mass = BALL_MASS,
                                                   .friction = BALL_FRICTION,
                                                   .bounciness = 0.0f,
                                                   .linearDrag = BALL_DRAG,
                                                   .maxSpin = LotBall::MAX_SPIN}));
    desc.attachments.push_back(AttachmentDesc{BALL_TEMPLATE, [](eng::GameObject& o) {
        LotBall& lotBall = o.AddComponent<LotBall>();
        lotBall.spawnPoint = SPAWN_POINT;
        // The bowl inside its wall and the chute up to the spawn point, with a ball's room to spare;
        // open upwards, since a ball thrown up comes back down.
        const float margin = 4.0f * BALL_RADIUS;
        // With a margin of 0.88 the low corner is x -3.43, set by the wall, and z -13.548, set by
        // the spawn point, which lies beyond the wall.
        lotBall.roomMin = eng::vec3(std::min(CENTER.x - WALL_RADIUS, SPAWN_POINT.x) - margin, 0.0f,
                                    std::min(CENTER.z - WALL_RADIUS, SPAWN_POINT.z) - margin);
        // Here the wall decides both: x 3.43 and z -5.57.
        lotBall.roomMax = eng::vec3(std::max(CENTER.x + WALL_RADIUS, SPAWN_POINT.x) + margin, 1e9f,
                                    std::max(CENTER.z + WALL_RADIUS, SPAWN_POINT.z) + margin);
    }, {}});

    PartDesc main;
    main.name = MAIN_PART;
    main.kind = PartKind::Anchor;
    desc.parts.push_back(main);
    desc.attachments.push_back(AttachmentDesc{
        MAIN_PART, [](eng::GameObject& o) { o.AddComponent<BingoChanceLottery>(); },
        [](eng::GameObject& o, const machine::Resolver& names) {
            // Dereferenced unchecked, relying on the callback above having added the component to
            // this object.
            BingoChanceLottery& lot = *o.GetComponent<BingoChanceLottery>();
            lot.ballPrefab = &names.Object(BALL_TEMPLATE);
            for (int pocket = 1; pocket <= POCKETS; ++pocket) {
                // Pockets count from 1 and the array from 0, so pocket 8's face goes into slot 7.
                lot.pocketSpriteObj[static_cast<size_t>(pocket - 1)] = &names.Get<eng::SpriteRenderer>(FacePart(pocket));
                // Lets the pocket ask the lottery whether a ball is spent; the pointer is plain,
                // so the lottery must outlive its use there.
                names.Get<BingoChancePocket>(PocketPart(pocket)).machine = &lot;
            }
        }});
    return desc;
}

}  // namespace game::bingo_machine
