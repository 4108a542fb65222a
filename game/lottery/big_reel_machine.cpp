#include "game/lottery/big_reel_machine.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/scene_art.hpp"
#include "game/lottery/big_reel_cup.hpp"
#include "game/lottery/big_reel_drum.hpp"
#include "game/lottery/big_reel_layout.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/big_reel_shapes.hpp"
#include "game/lottery/jpc_machine_parts.hpp"
#include "game/lottery/stage_placement.hpp"
#include "game/lottery/timed_release.hpp"
#include "game/machine/lottery_ball_part.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

using big_reel::DIVIDEND;
using eng::vec2;
using eng::vec3;
using eng::vec4;
using machine::AttachmentDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::PartMesh;
using machine::PartShape;
using jpc_parts::Glass;
using jpc_parts::Look;
using jpc_parts::Part;
namespace bm = big_reel_machine;

constexpr float kGlassOpacity = 0.1f;

// The machine's paint.
const vec4 kRingColor(0.95f, 0.3f, 0.55f, 1.0f);
const vec4 kLifterColor(1.0f, 0.85f, 0.35f, 1.0f);
const vec4 kFaceColor(0.35f, 0.12f, 0.55f, 1.0f);

// NONE and any value outside the enum fall through to grey, so a pocket badge has a colour in
// every case.
vec4 DividendColor(DIVIDEND d) {
    switch (d) {
        case DIVIDEND::WIN100: return vec4(0.2f, 0.55f, 1.0f, 1.0f);
        case DIVIDEND::WIN200: return vec4(0.2f, 0.85f, 0.4f, 1.0f);
        case DIVIDEND::CJPC: return vec4(1.0f, 0.35f, 0.75f, 1.0f);
        case DIVIDEND::JACKPOT: return vec4(1.0f, 0.82f, 0.1f, 1.0f);
        case DIVIDEND::NONE: break;
    }
    return vec4(0.4f, 0.4f, 0.4f, 1.0f);
}

// A part of one piece, placed where the piece says.
PartDesc PiecePart(std::string name, std::string parent, PartKind kind, const machine::Piece& piece) {
    PartDesc part = Part(std::move(name), std::move(parent), kind, piece.position, piece.size);
    part.shape = piece.kind == machine::Piece::Kind::Cylinder ? PartShape::Cylinder : PartShape::Box;
    if (piece.kind == machine::Piece::Kind::Cylinder) part.size = vec3(piece.size.x, piece.size.y, 0.0f);
    part.orientation = piece.rotation;
    return part;
}

// A body of many pieces: one compound collider, one mesh.
PartDesc Body(std::string name, std::string parent, PartKind kind, const machine::Pieces& pieces, std::string meshKey,
              eng::render::Material look) {
    PartDesc part = Part(std::move(name), std::move(parent), kind, vec3(0.0f), vec3(1.0f));
    part.shape = PartShape::Custom;
    if (kind != PartKind::Decoration) part.customShape = machine::CompoundOf(pieces);
    part.look = look;
    part.mesh = PartMesh::Custom;
    part.meshKey = std::move(meshKey);
    part.makeMesh = [pieces] { return machine::MeshOf(pieces); };
    return part;
}

}  // namespace

BigReelLayout DefaultBigReelLayout() {
    using D = DIVIDEND;
    BigReelLayout layout;
    // The jackpot between two 200s, the square chances opposite each other, no two alike side by
    // side but the 100s: a ride that ends a sector early or late still lands something different.
    layout.pockets = {{D::WIN100}, {D::WIN200}, {D::WIN100}, {D::CJPC},   {D::WIN100}, {D::WIN200},
                      {D::JACKPOT}, {D::WIN200}, {D::WIN100}, {D::CJPC}, {D::WIN100}, {D::WIN100}};
    return layout;
}

// The index is the pocket's place in layout.pockets, so BigReelPocket6 is the jackpot in the
// default layout. The trigger volume and its attachment both take their name from here.
std::string BigPocketPart(int index) { return "BigReelPocket" + std::to_string(index); }

machine::MachineDesc BigReelMachine(const BigReelLayout& L) {
    machine::MachineDesc desc;
    desc.name = "big";
    auto& parts = desc.parts;
    auto& attachments = desc.attachments;

    PartDesc machineFrame = Part("BigReelMachine", "", PartKind::Anchor, bm::CENTER, vec3(1.0f));
    machineFrame.orientation = glm::angleAxis(glm::radians(bm::YAW_DEGREES), vec3(0.0f, 1.0f, 0.0f));
    parts.push_back(machineFrame);

    // --- The reel: the ring with its lifters and cups, one kinematic body ------------------------
    PartDesc reel = Body(BIG_REEL_PART, "BigReelMachine", PartKind::Kinematic, bm::RingPieces(), "big.ring", Look(kRingColor, 0.6f, 0.3f));
    machine::Pieces collider = bm::RingPieces();
    for (const machine::Piece& lifter : bm::LifterPieces()) collider.push_back(lifter);
    reel.customShape = machine::CompoundOf(collider);
    reel.friction = bm::RING_FRICTION;
    reel.bounciness = bm::RING_BOUNCINESS;
    parts.push_back(reel);
    parts.push_back(Body("BigReelLifters", BIG_REEL_PART, PartKind::Decoration, bm::LifterPieces(), "big.lifters",
                         Look(kLifterColor, 0.9f, 0.9f)));
    PartDesc face = PiecePart("BigReelFace", BIG_REEL_PART, PartKind::Decoration, bm::ReelFace());
    face.look = Look(kFaceColor, 0.6f, 0.4f);
    parts.push_back(face);

    // --- The cups: a volume on each floor and the floor in its pocket's colour ------------------
    for (int i = 0; i < static_cast<int>(L.pockets.size()) && i < bm::SECTORS; ++i) {
        const DIVIDEND dividend = L.pockets[static_cast<size_t>(i)].dividend;
        const std::string name = BigPocketPart(i);
        PartDesc volume = PiecePart(name, BIG_REEL_PART, PartKind::Trigger, bm::CupTrigger(i));
        volume.objectName = "BigReelPocket";
        parts.push_back(volume);
        PartDesc badge = PiecePart(name + "Look", BIG_REEL_PART, PartKind::Decoration, bm::CupBadge(i));
        badge.objectName = "BigReelPocketLook";
        badge.look = Look(DividendColor(dividend), 0.5f);
        badge.look->emission = dividend == DIVIDEND::JACKPOT ? 0.8f : 0.3f;
        parts.push_back(badge);
        AttachmentDesc att;
        att.object = name;
        att.attach = [dividend, i](eng::GameObject& o) {
            auto& t = o.AddComponent<BigReelCup>();
            t.dividend = dividend;
            t.pocketIndex = i;
        };
        att.link = [](eng::GameObject& o, const machine::Resolver& names) {
            o.GetComponent<BigReelCup>()->manager = &names.Get<BigReelLottery>(BIG_MANAGER_PART);
        };
        attachments.push_back(std::move(att));
    }

    // --- The cradle the ball waits on ------------------------------------------------------------
    PartDesc cradle = Body(BIG_CRADLE_PART, "BigReelMachine", PartKind::Solid, bm::CradlePieces(), "big.cradle",
                           Look(kLifterColor, 0.7f, 0.6f));
    cradle.friction = bm::RING_FRICTION;
    cradle.bounciness = bm::RING_BOUNCINESS;
    parts.push_back(cradle);
    // What takes the cradle out after an overlong ride: the ride is the lottery before its landing.
    parts.push_back(Part(BIG_CRADLE_KEEPER_PART, "BigReelMachine", PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    attachments.push_back({BIG_CRADLE_KEEPER_PART,
                           [](eng::GameObject& o) {
                               auto& keeper = o.AddComponent<TimedRelease>();
                               keeper.releaseEvent = "big.cradle_out";
                               keeper.releaseSeconds = BIG_CRADLE_OUT_SECONDS;
                           },
                           [](eng::GameObject& o, const machine::Resolver& names) {
                               auto& keeper = *o.GetComponent<TimedRelease>();
                               const BigReelLottery* lottery = &names.Get<BigReelLottery>(BIG_MANAGER_PART);
                               keeper.holds = [lottery] {
                                   return lottery->running() && lottery->dividend == big_reel::DIVIDEND::NONE;
                               };
                               keeper.body = &names.Object(BIG_CRADLE_PART);
                           }});

    // --- Plate behind, glass in front: the ball stays in the ring's plane -----------------------
    PartDesc plate = PiecePart("BigReelPlate", "BigReelMachine", PartKind::Solid, bm::BackPlate());
    plate.friction = bm::PLATE_FRICTION;
    parts.push_back(plate);
    PartDesc glass = PiecePart("BigReelGlass", "BigReelMachine", PartKind::Solid, bm::FrontGlass());
    glass.friction = bm::PLATE_FRICTION;
    glass.look = Glass(kGlassOpacity);
    glass.layer = LAYER_GLASS;
    parts.push_back(glass);

    // --- The ball -------------------------------------------------------------------------------
    {
        parts.push_back(machine::LotteryBallPart(BIG_BALL_PART, bm::BALL_RADIUS, Look(vec4(0.92f, 0.94f, 1.0f, 1.0f), 0.95f, 0.9f),
                                                 {.mass = bm::BALL_MASS,
                                                  .friction = bm::BALL_FRICTION,
                                                  .bounciness = bm::BALL_BOUNCINESS,
                                                  .linearDrag = bm::BALL_DRAG,
                                                  .maxSpin = bm::BALL_MAX_SPIN}));
    }

    // --- The title picture above the reel and the jackpot on screen -----------------------------
    {
        // Turned to face the camera: a picture faces its own +z, and the camera looks along the
        // machine's -z.
        PartDesc title = Part(BIG_TITLE_PART, "BigReelMachine", PartKind::Anchor,
                              vec3(0.0f, bm::PLATE_RADIUS + 0.45f, 0.5f * bm::SLOT_DEPTH + 0.1f), vec3(1.0f));
        title.tiltDegrees = vec3(0.0f, 180.0f, 0.0f);
        title.scale = vec3(0.0f);
        parts.push_back(title);
        attachments.push_back({BIG_TITLE_PART,
                               [](eng::GameObject& o) {
                                   eng::Sprite s = scenes::SharedImage(o.GetScene().GetEngine(), {assets::ImageSet::JackpotTitle, 1});
                                   // As wide as the drum, whatever the picture's pixels.
                                   if (s.size.x > 0.0f) s.size *= 2.0f * bm::RING_RADIUS / s.size.x;
                                   o.AddComponent<eng::SpriteRenderer>(s);
                               },
                               nullptr});
        // From the top of the screen: over the pusher's slot under its caption, and while this
        // lottery has the camera, in the strip between the screen's top and the title picture
        // (from 1407 to 1723 canvas units up, its top 197 under the screen's, on every window
        // shape: the camera keeps the reference shape's view, as the canvas does). Its four digits
        // stay four however far the jackpot climbs (ClimbingJackpot::LAST_SHOWN), and stand 160
        // units tall there, with some 18 to spare above and below.
        const vec2 digitHome(0.0f, -330.0f), digitOnStage(0.0f, -98.0f);
        constexpr float kDigitScaleOnStage = 0.9f;
        PartDesc digit = Part("BigJackpotDigit", "", PartKind::Screen, vec3(digitHome, 0.0f), vec3(500.0f, 120.0f, 0.0f));
        digit.anchor = vec2(0.5f, 1.0f);
        parts.push_back(digit);
        attachments.push_back({"BigJackpotDigit",
                               [digitHome, digitOnStage](eng::GameObject& o) {
                                   auto& d = o.AddComponent<DigitSystem>();
                                   d.numSprite = scenes::DigitSprites(o.GetScene().GetEngine());
                                   d.defaultSize = 1.4f;
                                   d.maxSize = 1.8f;
                                   d.centerMode = DigitSystem::CENTERING::CENTER;
                                   d.defaultNum = big_reel::ClimbingJackpot::START;
                                   auto& place = o.AddComponent<StagePlacement>();
                                   place.rect = o.GetComponent<eng::ui::UiRect>();
                                   place.stage = LotteryKind::BIG_JPC;
                                   place.home = digitHome;
                                   place.onStage = digitOnStage;
                                   place.onStageScale = kDigitScaleOnStage;
                               },
                               nullptr});
    }

    // --- Behaviours -------------------------------------------------------------------------------
    attachments.push_back({BIG_REEL_PART, [](eng::GameObject& o) { o.AddComponent<BigReelDrum>(); },
                           [](eng::GameObject& o, const machine::Resolver& names) {
                               o.GetComponent<BigReelDrum>()->textureObj = &names.Object("BigReelFace");
                           }});
    parts.push_back(Part(BIG_MANAGER_PART, "BigReelMachine", PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    attachments.push_back({BIG_MANAGER_PART, [](eng::GameObject& o) { o.AddComponent<BigReelLottery>(); },
                           [](eng::GameObject& o, const machine::Resolver& names) {
                               auto& m = *o.GetComponent<BigReelLottery>();
                               m.ballPrefab = &names.Object(BIG_BALL_PART);
                               m.lot03Scpt = &names.Get<BigReelDrum>(BIG_REEL_PART);
                               m.bigJackpotObj = &names.Object(BIG_TITLE_PART);
                               m.jackpotDigit = &names.Get<DigitSystem>("BigJackpotDigit");
                           }});
    return desc;
}

}  // namespace game
