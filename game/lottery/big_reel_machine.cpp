#include "game/lottery/big_reel_machine.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/scene_art.hpp"
#include "game/lottery/jpc_machine_parts.hpp"
#include "game/lottery/lot03_manager.hpp"
#include "game/lottery/lot03_reel.hpp"
#include "game/lottery/lot03_trigger.hpp"
#include "game/machine/physics_layers.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

using big_reel::DIVIDEND;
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

constexpr float kGlassOpacity = 0.1f;

constexpr float kDegree = 3.14159265f / 180.0f;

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

quat AboutZ(float radians) { return glm::angleAxis(radians, vec3(0.0f, 0.0f, 1.0f)); }
// A cylinder's axis is its local y; the drum's is z.
quat FacingZ() { return glm::angleAxis(0.5f * 3.14159265f, vec3(1.0f, 0.0f, 0.0f)); }

phys::Shape::Child Child(phys::ShapePtr shape, vec3 position, quat rotation) {
    phys::Shape::Child c;
    c.shape = std::move(shape);
    c.position = position;
    c.rotation = rotation;
    return c;
}

}  // namespace

BigReelLayout DefaultBigReelLayout() {
    BigReelLayout layout;
    using D = DIVIDEND;
    // The jackpot sits between two 200s, the square chances opposite each other.
    layout.pockets = {{D::WIN100, 45}, {D::WIN200, 32}, {D::WIN100, 45}, {D::CJPC, 27}, {D::WIN100, 45},
                      {D::WIN200, 32}, {D::JACKPOT, 30}, {D::WIN200, 32}, {D::WIN100, 45}, {D::CJPC, 27}};
    return layout;
}

std::string BigPocketPart(int index) { return "BigReelPocket" + std::to_string(index); }

machine::MachineDesc BigReelMachine(const BigReelLayout& L) {
    machine::MachineDesc desc;
    desc.name = "big";
    auto& parts = desc.parts;
    auto& attachments = desc.attachments;
    const vec3 spawn = big_reel::SPAWN_POINT - L.center;
    const float depth = L.slotDepth;
    const float flangeZ = -depth * 0.5f - 0.02f;
    const float glassZ = depth * 0.5f + 0.02f;

    parts.push_back(Part("BigReelMachine", "", PartKind::Anchor, L.center, vec3(1.0f)));

    // --- The reel: drum, teeth and back flange, one kinematic body ------------------------------
    std::vector<float> edges;  // tooth angles, radians
    {
        float a = 0.0f;
        for (const ReelPocket& p : L.pockets) {
            edges.push_back(a * kDegree);
            a += p.widthDegrees;
        }
    }
    const float toothLength = L.toothTip - L.drumRadius + 0.02f;
    const float toothMid = L.drumRadius - 0.02f + toothLength * 0.5f;
    std::vector<phys::Shape::Child> colliders;
    colliders.push_back(Child(phys::Shape::MakeCylinder(L.drumRadius, depth * 0.5f), vec3(0.0f), FacingZ()));
    colliders.push_back(Child(phys::Shape::MakeCylinder(L.housingRadius + 0.1f, 0.02f), vec3(0.0f, 0.0f, flangeZ), FacingZ()));
    const phys::ShapePtr tooth = phys::Shape::MakeBox(vec3(toothLength * 0.5f, L.toothThickness * 0.5f, depth * 0.5f));
    for (float e : edges) colliders.push_back(Child(tooth, vec3(toothMid * std::cos(e), toothMid * std::sin(e), 0.0f), AboutZ(e)));

    PartDesc reel = Part(BIG_REEL_PART, "BigReelMachine", PartKind::Kinematic, vec3(0.0f), vec3(1.0f));
    reel.shape = PartShape::Custom;
    reel.customShape = phys::Shape::MakeCompound(colliders);
    reel.friction = 0.5f;
    reel.bounciness = 0.2f;
    parts.push_back(reel);

    PartDesc face = Part("BigReelFace", BIG_REEL_PART, PartKind::Decoration, vec3(0.0f), vec3(L.drumRadius, depth, 0.0f));
    face.shape = PartShape::Cylinder;
    face.orientation = FacingZ();
    face.look = Look(vec4(0.35f, 0.12f, 0.55f, 1.0f), 0.6f, 0.4f);
    parts.push_back(face);
    PartDesc flange = Part("BigReelFlange", BIG_REEL_PART, PartKind::Decoration, vec3(0.0f, 0.0f, flangeZ),
                           vec3(L.housingRadius + 0.1f, 0.04f, 0.0f));
    flange.shape = PartShape::Cylinder;
    flange.orientation = FacingZ();
    flange.look = Look(vec4(0.12f, 0.05f, 0.2f, 1.0f), 0.3f);
    parts.push_back(flange);
    for (size_t i = 0; i < edges.size(); ++i) {
        PartDesc t = Part("BigReelTooth" + std::to_string(i), BIG_REEL_PART, PartKind::Decoration,
                          vec3(toothMid * std::cos(edges[i]), toothMid * std::sin(edges[i]), 0.0f),
                          vec3(toothLength, L.toothThickness, depth));
        t.objectName = "BigReelTooth";
        t.orientation = AboutZ(edges[i]);
        t.look = Look(vec4(1.0f, 0.85f, 0.35f, 1.0f), 0.9f, 0.9f);
        parts.push_back(t);
    }

    // --- The pockets: a coloured floor to see and a volume on the drum between two teeth ------
    {
        const float outer = L.drumRadius + 0.12f;  // below a tooth tip by more than a ball across
        const float inner = L.drumRadius - 0.18f;
        const float margin = (L.toothThickness * 0.5f + 0.02f) / outer;
        float a = 0.0f;
        for (size_t i = 0; i < L.pockets.size(); ++i) {
            const ReelPocket& p = L.pockets[i];
            const float mid = (a + p.widthDegrees * 0.5f) * kDegree;
            const float halfAngle = p.widthDegrees * 0.5f * kDegree - margin;
            a += p.widthDegrees;
            const float r = (inner + outer) * 0.5f;
            const vec3 c(r * std::cos(mid), r * std::sin(mid), 0.0f);
            const std::string name = BigPocketPart(static_cast<int>(i));
            PartDesc volume = Part(name, BIG_REEL_PART, PartKind::Trigger, c,
                                   vec3(2.0f * inner * std::sin(halfAngle), outer - inner, depth - 0.02f));
            volume.objectName = "BigReelPocket";
            volume.orientation = AboutZ(mid - 0.5f * 3.14159265f);
            parts.push_back(volume);
            PartDesc badge = Part(name + "Look", BIG_REEL_PART, PartKind::Decoration,
                                  vec3(L.drumRadius * 0.8f * std::cos(mid), L.drumRadius * 0.8f * std::sin(mid), depth * 0.5f + 0.005f),
                                  vec3(0.5f * L.drumRadius * std::sin(halfAngle) * 2.0f, 0.28f, 0.01f));
            badge.objectName = "BigReelPocketLook";
            badge.orientation = AboutZ(mid - 0.5f * 3.14159265f);
            badge.look = Look(DividendColor(p.dividend), 0.5f);
            badge.look->emission = p.dividend == DIVIDEND::JACKPOT ? 0.8f : 0.3f;
            parts.push_back(badge);
            AttachmentDesc att;
            att.object = name;
            const DIVIDEND dividend = p.dividend;
            const int index = static_cast<int>(i);
            att.attach = [dividend, index](eng::GameObject& o) {
                auto& t = o.AddComponent<Lot03_Trigger>();
                t.dividend = dividend;
                t.pocketIndex = index;
            };
            att.link = [](eng::GameObject& o, const machine::Resolver& names) {
                o.GetComponent<Lot03_Trigger>()->manager = &names.Get<Lot03_Manager>(BIG_MANAGER_PART);
            };
            attachments.push_back(std::move(att));
        }
    }

    // --- The housing ring around the rim, open at the top ---------------------------------------
    {
        const float r = L.housingRadius + L.housingThickness * 0.5f;
        const float from = 90.0f + L.entryHalfDegrees, to = 450.0f - L.entryHalfDegrees;
        const int segments = static_cast<int>(std::ceil((to - from) / 10.0f));
        const float step = (to - from) / static_cast<float>(segments);
        const float chord = 2.0f * (L.housingRadius + L.housingThickness) * std::tan(0.5f * step * kDegree) + 0.02f;
        for (int s = 0; s < segments; ++s) {
            const float phi = (from + step * (static_cast<float>(s) + 0.5f)) * kDegree;
            PartDesc seg = Part("BigReelHousing" + std::to_string(s), "BigReelMachine", PartKind::Solid,
                                vec3(r * std::cos(phi), r * std::sin(phi), 0.0f), vec3(chord, L.housingThickness, depth));
            seg.objectName = "BigReelHousing";
            seg.orientation = AboutZ(phi - 0.5f * 3.14159265f);
            seg.bounciness = 0.2f;
            seg.look = Look(vec4(0.95f, 0.3f, 0.55f, 1.0f), 0.6f, 0.3f);
            parts.push_back(seg);
        }
    }

    // --- The feed: a ramp from below the release point to a stop just past the drum's top -----
    {
        const float startX = spawn.x - 0.2f;
        const float endX = -0.13f;
        const float startY = spawn.y - L.ballRadius - 0.13f;
        const float slope = 12.0f * kDegree;
        const float endY = startY - (endX - startX) * std::tan(slope);
        const float length = (endX - startX) / std::cos(slope);
        // Going +x, downhill: a turn about -z tips the +x end down.
        const quat turn = AboutZ(-slope);
        const vec3 normal = turn * vec3(0.0f, 1.0f, 0.0f);
        const vec3 mid((startX + endX) * 0.5f, (startY + endY) * 0.5f, 0.0f);
        PartDesc ramp = Part("BigReelRamp", "BigReelMachine", PartKind::Solid, mid - normal * 0.04f, vec3(length, 0.08f, depth));
        ramp.orientation = turn;
        ramp.friction = 0.4f;
        ramp.look = Look(vec4(0.95f, 0.3f, 0.55f, 1.0f), 0.6f, 0.3f);
        parts.push_back(ramp);
        PartDesc backStop = Part("BigReelRampEnd", "BigReelMachine", PartKind::Solid, vec3(startX - 0.04f, startY + 0.4f, 0.0f),
                                 vec3(0.08f, 0.9f, depth));
        backStop.look = ramp.look;
        parts.push_back(backStop);
        // The stop the ball runs into, a ball and a half past the ramp's end: it drops from there.
        const float stopX = endX + 2.5f * L.ballRadius + 0.04f;
        PartDesc stop = Part("BigReelStop", "BigReelMachine", PartKind::Solid, vec3(stopX + 0.03f, endY + 0.45f, 0.0f),
                             vec3(0.06f, 0.8f, depth));
        stop.bounciness = 0.0f;
        stop.look = Look(vec4(1.0f, 0.85f, 0.35f, 1.0f), 0.9f, 0.9f);
        parts.push_back(stop);
        // Behind and in front of the ball's plane: the ramp's back plate and the glass over all.
        const float top = spawn.y + 0.4f;
        PartDesc back = Part("BigReelRampBack", "BigReelMachine", PartKind::Solid,
                             vec3((startX - 0.1f + stopX + 0.1f) * 0.5f, (top + L.housingRadius) * 0.5f, flangeZ),
                             vec3(stopX - startX + 0.2f, top - L.housingRadius, 0.04f));
        back.look = Look(vec4(0.12f, 0.05f, 0.2f, 1.0f), 0.3f);
        parts.push_back(back);
        const float left = startX - 0.15f, right = L.housingRadius + 0.2f;
        const float bottom = -L.housingRadius - 0.2f;
        PartDesc glass = Part("BigReelGlass", "BigReelMachine", PartKind::Solid, vec3((left + right) * 0.5f, (top + bottom) * 0.5f, glassZ),
                              vec3(right - left, top - bottom, 0.04f));
        glass.look = Glass(kGlassOpacity);
        glass.layer = LAYER_GLASS;
        parts.push_back(glass);
        // A lid over the ramp, so a ball bouncing on landing stays in.
        PartDesc lid = Part("BigReelLid", "BigReelMachine", PartKind::Solid, vec3((startX + stopX) * 0.5f, top + 0.03f, 0.0f),
                            vec3(stopX - startX + 0.2f, 0.06f, depth));
        lid.look = Glass(kGlassOpacity);
        lid.layer = LAYER_GLASS;
        parts.push_back(lid);
    }

    // --- The ball -------------------------------------------------------------------------------
    {
        PartDesc ball = Part(BIG_BALL_PART, "", PartKind::Dynamic, vec3(0.0f), vec3(L.ballRadius, 0.0f, 0.0f));
        ball.shape = PartShape::Sphere;
        ball.isTemplate = true;
        ball.tag = Globals::TAG_LOTTARY_BALL;
        ball.mass = 1.0f;
        ball.friction = 0.4f;
        ball.bounciness = 0.2f;
        ball.linearDrag = 0.2f;
        ball.maxAngularVelocity = 80.0f;
        ball.continuous = true;
        ball.look = Look(vec4(0.92f, 0.94f, 1.0f, 1.0f), 0.95f, 0.9f);
        parts.push_back(ball);
    }

    // --- The title picture above the reel and the jackpot on screen -----------------------------
    {
        // Turned to face the camera: a picture faces its own +z, and the camera looks along -z
        // with world +x on its left.
        PartDesc title = Part(BIG_TITLE_PART, "BigReelMachine", PartKind::Anchor, vec3(0.45f, 1.95f, glassZ + 0.05f), vec3(1.0f));
        title.tiltDegrees = vec3(0.0f, 180.0f, 0.0f);
        title.scale = vec3(0.0f);
        parts.push_back(title);
        attachments.push_back({BIG_TITLE_PART,
                               [](eng::GameObject& o) {
                                   eng::Sprite s = scenes::SharedImage(o.GetScene().GetEngine(), {assets::ImageSet::JackpotTitle, 1});
                                   // About a unit wide, whatever the picture's pixels.
                                   if (s.size.x > 0.0f) s.size *= 1.0f / s.size.x;
                                   o.AddComponent<eng::SpriteRenderer>(s);
                               },
                               nullptr});
        PartDesc digit = Part("BigJackpotDigit", "", PartKind::Screen, vec3(0.0f, -330.0f, 0.0f), vec3(500.0f, 120.0f, 0.0f));
        digit.anchor = vec2(0.5f, 1.0f);
        parts.push_back(digit);
        attachments.push_back({"BigJackpotDigit",
                               [](eng::GameObject& o) {
                                   auto& d = o.AddComponent<DigitSystem>();
                                   d.numSprite = scenes::DigitSprites(o.GetScene().GetEngine());
                                   d.defaultSize = 1.4f;
                                   d.maxSize = 1.8f;
                                   d.centerMode = DigitSystem::CENTERING::CENTER;
                                   d.defaultNum = big_reel::ClimbingJackpot::START;
                               },
                               nullptr});
    }

    // --- Behaviours -------------------------------------------------------------------------------
    attachments.push_back({BIG_REEL_PART, [](eng::GameObject& o) { o.AddComponent<Lot03_Reel>(); },
                           [](eng::GameObject& o, const machine::Resolver& names) {
                               o.GetComponent<Lot03_Reel>()->textureObj = &names.Object("BigReelFace");
                           }});
    parts.push_back(Part(BIG_MANAGER_PART, "BigReelMachine", PartKind::Anchor, vec3(0.0f), vec3(1.0f)));
    attachments.push_back({BIG_MANAGER_PART, [](eng::GameObject& o) { o.AddComponent<Lot03_Manager>(); },
                           [](eng::GameObject& o, const machine::Resolver& names) {
                               auto& m = *o.GetComponent<Lot03_Manager>();
                               m.ballPrefab = &names.Object(BIG_BALL_PART);
                               m.lot03Scpt = &names.Get<Lot03_Reel>(BIG_REEL_PART);
                               m.bigJackpotObj = &names.Object(BIG_TITLE_PART);
                               m.jackpotDigit = &names.Get<DigitSystem>("BigJackpotDigit");
                           }});
    return desc;
}

}  // namespace game
