#include "game/lottery/big_reel_shapes.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/lottery/big_reel_layout.hpp"

namespace game::big_reel_machine {

namespace {

using eng::quat;
using eng::vec3;
using machine::BoxPiece;
using machine::CylinderPiece;
using machine::Piece;
using machine::Pieces;

constexpr float kPi = 3.14159265358979f;
float Radians(float degrees) { return degrees * kPi / 180.0f; }

// A point at `degrees` counter-clockwise from +x, `radius` from the axis, in the ring's plane.
vec3 Radial(float degrees, float radius) {
    return vec3(radius * std::cos(Radians(degrees)), radius * std::sin(Radians(degrees)), 0.0f);
}
// Turns local +x to point out along `degrees`.
quat Along(float degrees) { return glm::angleAxis(Radians(degrees), vec3(0.0f, 0.0f, 1.0f)); }
// A cylinder's axis is its local y; the reel's is z.
quat FacingZ() { return glm::angleAxis(0.5f * kPi, vec3(1.0f, 0.0f, 0.0f)); }

// A radial wall from `inner` to `outer` at `degrees`.
Piece RadialWall(float degrees, float inner, float outer, float thickness) {
    return BoxPiece(vec3(outer - inner, thickness, SLOT_DEPTH), Radial(degrees, 0.5f * (inner + outer)), Along(degrees));
}

// A plank of the ring between two angles, its running face at `radius`.
Piece Plank(float from, float to, float radius, float thickness) {
    const float mid = 0.5f * (from + to);
    const float halfArc = Radians(0.5f * (to - from));
    // Long enough to meet its neighbours at its running face, a little more to close the seam.
    const float length = 2.0f * radius * std::tan(halfArc) + 0.01f;
    return BoxPiece(vec3(thickness, length, SLOT_DEPTH), Radial(mid, radius + 0.5f * thickness), Along(mid));
}

// Planks covering an arc, none wider than LAND_SEGMENT_DEGREES.
void Arc(Pieces& pieces, float from, float to, float radius, float thickness) {
    const int planks = std::max(1, static_cast<int>(std::ceil((to - from) / LAND_SEGMENT_DEGREES)));
    const float step = (to - from) / static_cast<float>(planks);
    for (int k = 0; k < planks; ++k)
        pieces.push_back(Plank(from + step * static_cast<float>(k), from + step * static_cast<float>(k + 1), radius, thickness));
}

// Half a wall's thickness as an angle at the ring's face.
float HalfWallDegrees(float thickness) { return 0.5f * thickness / RING_RADIUS * 180.0f / kPi; }

float CupTo(int sector) { return SectorStart(sector + 1) - CUP_LEAD_DEGREES - HalfWallDegrees(CUP_WALL_THICKNESS); }
float CupFrom(int sector) { return CupTo(sector) - CUP_DEGREES; }

}  // namespace

float SectorStart(int sector) { return SECTOR_DEGREES * static_cast<float>(sector); }
float CupAngle(int sector) { return 0.5f * (CupFrom(sector) + CupTo(sector)); }

Pieces LifterPieces() {
    Pieces pieces;
    // From the lifter's tip out into the ring, a little deeper than the land's planks.
    for (int s = 0; s < SECTORS; ++s)
        pieces.push_back(RadialWall(SectorStart(s), RING_RADIUS - LIFTER_HEIGHT, RING_RADIUS + RING_THICKNESS, LIFTER_THICKNESS));
    return pieces;
}

Pieces RingPieces() {
    Pieces pieces;
    for (int s = 0; s < SECTORS; ++s) {
        // The land the lifter carries the ball on, from the lifter to the cup.
        const float wall = HalfWallDegrees(CUP_WALL_THICKNESS);
        Arc(pieces, SectorStart(s) + HalfWallDegrees(LIFTER_THICKNESS), CupFrom(s) - wall, RING_RADIUS, RING_THICKNESS);
        // The cup: its two walls and its floor.
        for (float at : {CupFrom(s) - wall, CupTo(s) + wall})
            pieces.push_back(RadialWall(at, RING_RADIUS, RING_RADIUS + CUP_DEPTH, CUP_WALL_THICKNESS));
        Arc(pieces, CupFrom(s) - wall, CupTo(s) + wall, RING_RADIUS + CUP_DEPTH, RING_THICKNESS);
        // The lead, from the cup to the next lifter: a ball that comes to rest here is carried
        // over the cup's mouth before that lifter can reach it.
        if (CUP_LEAD_DEGREES > 0.0f)
            Arc(pieces, CupTo(s) + wall, SectorStart(s + 1) - HalfWallDegrees(LIFTER_THICKNESS), RING_RADIUS, RING_THICKNESS);
    }
    return pieces;
}

Piece CupTrigger(int sector) {
    const float floor = RING_RADIUS + CUP_DEPTH;
    const float radius = floor - 0.5f * TRIGGER_THICKNESS;
    // Clear of both walls by a little, so the ring itself never touches it.
    const float width = 2.0f * (floor - TRIGGER_THICKNESS) * std::sin(Radians(0.5f * CUP_DEGREES)) - 0.04f;
    return BoxPiece(vec3(TRIGGER_THICKNESS - 0.02f, width, SLOT_DEPTH - 0.04f), Radial(CupAngle(sector), radius - 0.01f),
                    Along(CupAngle(sector)));
}

Piece CupBadge(int sector) {
    // Against the plate, from the mouth to the floor and a little inward: seen from the front, the
    // cup and the land before it glow in the pocket's colour.
    const float inner = RING_RADIUS - 0.5f * LIFTER_HEIGHT, outer = RING_RADIUS + CUP_DEPTH;
    const float width = 2.0f * inner * std::sin(Radians(0.5f * CUP_DEGREES));
    return BoxPiece(vec3(outer - inner, width, 0.01f), Radial(CupAngle(sector), 0.5f * (inner + outer)) - vec3(0.0f, 0.0f, 0.5f * SLOT_DEPTH - 0.006f),
                    Along(CupAngle(sector)));
}

Pieces CradlePieces() {
    Pieces pieces;
    Arc(pieces, -90.0f - CRADLE_HALF_DEGREES, -90.0f + CRADLE_HALF_DEGREES, RING_RADIUS - CRADLE_RISE, CRADLE_THICKNESS);
    return pieces;
}

Piece BackPlate() {
    return CylinderPiece(PLATE_RADIUS, PLATE_THICKNESS, vec3(0.0f, 0.0f, -0.5f * (SLOT_DEPTH + PLATE_THICKNESS)), FacingZ());
}

Piece FrontGlass() {
    return BoxPiece(vec3(2.0f * PLATE_RADIUS, 2.0f * PLATE_RADIUS, PLATE_THICKNESS),
                    vec3(0.0f, 0.0f, 0.5f * (SLOT_DEPTH + PLATE_THICKNESS)));
}

Piece ReelFace() {
    return CylinderPiece(OUTER_RADIUS, 0.02f, vec3(0.0f, 0.0f, -0.5f * SLOT_DEPTH - PLATE_THICKNESS - 0.02f), FacingZ());
}

}  // namespace game::big_reel_machine
