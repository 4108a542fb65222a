#include "game/lottery/bingo_machine_shapes.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/lottery/bingo_machine_layout.hpp"

namespace game::bingo_machine {

namespace {

using eng::quat;
using eng::vec3;

constexpr float kPi = 3.14159265358979f;
float Radians(float degrees) { return degrees * kPi / 180.0f; }

vec3 Radial(float degrees, float radius, float y) {
    return vec3(radius * std::cos(Radians(degrees)), y, radius * std::sin(Radians(degrees)));
}

Piece Box(vec3 size, vec3 position, quat rotation = quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return machine::BoxPiece(size, position, rotation);
}

Piece Cylinder(float radius, float height, vec3 position, quat rotation = quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return machine::CylinderPiece(radius, height, position, rotation);
}

float DividerAngle(int k) { return PocketAngle(k + 1) + 0.5f * POCKET_ANGLE; }

}  // namespace

eng::quat Facing(float degrees) { return glm::angleAxis(Radians(-degrees), vec3(0.0f, 1.0f, 0.0f)); }

float PocketAngle(int pocket) { return FIRST_POCKET_ANGLE + static_cast<float>(pocket - 1) * POCKET_ANGLE; }

Pieces DividerPieces() {
    Pieces pieces;
    const float inner = HUB_RADIUS - 0.02f;  // into the hub: no slit at the root
    const float outer = RING_RADIUS + DIVIDER_LENGTH_OUT;
    const float length = outer - inner;
    const float mid = 0.5f * (inner + outer);
    // Local x along the divider: the rod is a cylinder laid along it.
    const quat laid = glm::angleAxis(Radians(90.0f), vec3(0.0f, 0.0f, 1.0f));
    for (int k = 0; k < POCKETS; ++k) {
        const float a = DividerAngle(k);
        pieces.push_back(Box(vec3(length, DIVIDER_HEIGHT, DIVIDER_THICKNESS), Radial(a, mid, 0.5f * DIVIDER_HEIGHT), Facing(a)));
        pieces.push_back(Cylinder(ROD_RADIUS, length, Radial(a, mid, DIVIDER_HEIGHT), Facing(a) * laid));
    }
    return pieces;
}

Pieces WheelPieces() {
    Pieces pieces;
    pieces.push_back(Cylinder(FLOOR_RADIUS, FLOOR_THICKNESS, vec3(0.0f, -0.5f * FLOOR_THICKNESS, 0.0f)));
    pieces.push_back(Cylinder(HUB_RADIUS, HUB_HEIGHT, vec3(0.0f, 0.5f * HUB_HEIGHT, 0.0f)));
    // Each pocket's outer wall is the chord between its dividers' ends, filled out to the rim so
    // that nothing fits between the pockets and the apron above.
    const float apothem = RING_RADIUS * std::cos(Radians(0.5f * POCKET_ANGLE));
    const float halfChord = RING_RADIUS * std::sin(Radians(0.5f * POCKET_ANGLE));
    const float depth = LIP_OUTER - apothem;
    for (int pocket = 1; pocket <= POCKETS; ++pocket) {
        const float a = PocketAngle(pocket);
        pieces.push_back(Box(vec3(depth, LIP_HEIGHT, 2.0f * halfChord), Radial(a, apothem + 0.5f * depth, 0.5f * LIP_HEIGHT), Facing(a)));
    }
    // Each pocket's floor falls toward its lip, so a ball that has stopped being pushed rolls out
    // against the lip and the trailing divider and rests there, instead of circling on a flat
    // turning floor (a rolling ball on a turntable never stops by itself).
    const float tan = std::tan(Radians(0.5f * POCKET_ANGLE));
    const float inner = HUB_RADIUS - 0.02f, outer = apothem + 0.05f;
    for (int pocket = 1; pocket <= POCKETS; ++pocket) {
        Piece floor;
        floor.kind = Piece::Kind::Slab;
        floor.rotation = Facing(PocketAngle(pocket));
        floor.top = {vec3(inner, PocketFloorTop(inner), inner * tan), vec3(outer, PocketFloorTop(outer), outer * tan),
                     vec3(outer, PocketFloorTop(outer), -outer * tan), vec3(inner, PocketFloorTop(inner), -inner * tan)};
        pieces.push_back(floor);
    }
    const Pieces dividers = DividerPieces();
    pieces.insert(pieces.end(), dividers.begin(), dividers.end());
    return pieces;
}

Pieces BowlPieces() {
    Pieces pieces;
    const float step = 360.0f / static_cast<float>(BOWL_SEGMENTS);
    const float halfStep = Radians(0.5f * step);
    const float slope = std::atan(APRON_SLOPE);
    // Flat planks along the cone, each reaching past the line halfway to its neighbours at its
    // outer end; where two meet the surface folds upward, a shallow valley running downhill.
    const float apronOuter = WALL_RADIUS + 0.5f * WALL_THICKNESS;
    const float apronMid = 0.5f * (APRON_INNER + apronOuter);
    const float apronRun = (apronOuter - APRON_INNER) / std::cos(slope);
    const float apronHalfWidth = apronOuter * std::tan(halfStep) + 0.01f;
    const float wallBottom = ApronTop(WALL_RADIUS) - 0.3f;
    const float wallHalfLength = (WALL_RADIUS + WALL_THICKNESS) * std::tan(halfStep) + 0.01f;
    for (int k = 0; k < BOWL_SEGMENTS; ++k) {
        const float a = (static_cast<float>(k) + 0.5f) * step;
        const quat tilt = glm::angleAxis(slope, vec3(0.0f, 0.0f, 1.0f));  // rises toward local +x
        const quat plank = Facing(a) * tilt;
        const vec3 normal = plank * vec3(0.0f, 1.0f, 0.0f);
        const vec3 top = Radial(a, apronMid, ApronTop(apronMid));
        pieces.push_back(Box(vec3(apronRun, APRON_THICKNESS, 2.0f * apronHalfWidth), top - normal * (0.5f * APRON_THICKNESS), plank));
        pieces.push_back(Box(vec3(WALL_THICKNESS, WALL_TOP - wallBottom, 2.0f * wallHalfLength),
                             Radial(a, WALL_RADIUS + 0.5f * WALL_THICKNESS, 0.5f * (WALL_TOP + wallBottom)), Facing(a)));
    }
    // The base under the wheel, a little below its floor.
    const float baseTop = -FLOOR_THICKNESS - 0.05f;
    pieces.push_back(Cylinder(WALL_RADIUS + WALL_THICKNESS, BASE_DEPTH, vec3(0.0f, baseTop - 0.5f * BASE_DEPTH, 0.0f)));
    return pieces;
}

eng::vec3 ChuteEnd() {
    // The tangent from the spawn point to the track circle that runs against the wheel's turn.
    const float dx = SPAWN_POINT.x - CENTER.x, dz = SPAWN_POINT.z - CENTER.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float toSpawn = std::atan2(dz, dx);
    const float a = toSpawn + std::acos(TRACK_RADIUS / distance);
    return vec3(CENTER.x + TRACK_RADIUS * std::cos(a), CENTER.y + CHUTE_END_TOP, CENTER.z + TRACK_RADIUS * std::sin(a));
}

Pieces ChutePieces() {
    const vec3 end = ChuteEnd();
    const vec3 start(SPAWN_POINT.x, SPAWN_POINT.y - BALL_RADIUS - CHUTE_DROP_AT_SPAWN, SPAWN_POINT.z);
    const vec3 along = end - start;
    const float run = std::sqrt(along.x * along.x + along.z * along.z);
    const float heading = std::atan2(along.z, along.x) * 180.0f / kPi;
    const float fall = std::atan2(start.y - end.y, run);
    // Local x down the chute, y its floor's normal, z across.
    const quat frame = Facing(heading) * glm::angleAxis(-fall, vec3(0.0f, 0.0f, 1.0f));
    const vec3 downhill = frame * vec3(1.0f, 0.0f, 0.0f);
    const vec3 normal = frame * vec3(0.0f, 1.0f, 0.0f);
    const vec3 across = frame * vec3(0.0f, 0.0f, 1.0f);
    const float behind = 0.35f;  // room behind the spawn point, closed by a back plate
    const float length = glm::length(along) + behind;
    const vec3 middle = start + downhill * (0.5f * length - behind);
    Pieces pieces;
    pieces.push_back(Box(vec3(length, CHUTE_THICKNESS, 2.0f * CHUTE_HALF_WIDTH), middle - normal * (0.5f * CHUTE_THICKNESS), frame));
    for (int side = -1; side <= 1; side += 2) {
        const vec3 at = middle + across * (static_cast<float>(side) * (CHUTE_HALF_WIDTH + 0.03f)) + normal * (0.5f * CHUTE_RAIL_HEIGHT - CHUTE_THICKNESS);
        pieces.push_back(Box(vec3(length, CHUTE_RAIL_HEIGHT + CHUTE_THICKNESS, 0.06f), at, frame));
    }
    pieces.push_back(Box(vec3(0.06f, CHUTE_RAIL_HEIGHT + 0.3f, 2.0f * CHUTE_HALF_WIDTH + 0.12f),
                         start - downhill * (behind + 0.03f) + normal * (0.5f * CHUTE_RAIL_HEIGHT), frame));
    return pieces;
}

Piece PocketTrigger(int pocket) {
    // Lies on the sloping floor, parallel to it.
    const float a = PocketAngle(pocket);
    const float mid = 0.5f * (TRIGGER_INNER + TRIGGER_OUTER);
    const float fall = std::atan(POCKET_FLOOR_SLOPE);
    const vec3 size((TRIGGER_OUTER - TRIGGER_INNER) / std::cos(fall), TRIGGER_TOP - TRIGGER_BOTTOM, 2.0f * TRIGGER_HALF_WIDTH);
    const float height = PocketFloorTop(mid) + 0.5f * (TRIGGER_TOP + TRIGGER_BOTTOM);
    return Box(size, Radial(a, mid, height), Facing(a) * glm::angleAxis(-fall, vec3(0.0f, 0.0f, 1.0f)));
}

eng::vec3 FacePosition(int pocket) { return Radial(PocketAngle(pocket), FACE_RADIUS, HUB_HEIGHT + 0.005f); }

eng::quat FaceRotation(int pocket) {
    // A sprite shows its face along its local +z: that looks down; its top points at the centre.
    const float a = Radians(PocketAngle(pocket));
    const vec3 x(-std::sin(a), 0.0f, std::cos(a));
    const vec3 y(-std::cos(a), 0.0f, -std::sin(a));
    const vec3 z(0.0f, -1.0f, 0.0f);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace game::bingo_machine
