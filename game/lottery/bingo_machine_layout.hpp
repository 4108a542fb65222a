#pragma once
// The bingo chance machine's geometry, in world units (y up; the machine stands behind the pusher
// table, framed by the lottery camera at (0, 13.01, -2.53) looking down 59 degrees toward -z).
//
// How it plays: the ball is made at the fixed spawn point above the start of a feed chute, rolls
// down it and drops over the outer wall onto a static banked track, against the turn of the
// wheel. The ball's own self-acceleration keeps its speed just above its `size`, which decays from
// 3 to 0 in 12 s; while it is fast it runs round pressed against the outer wall, and as `size`
// falls it can no longer hold the bank and spirals down the apron, whose inner edge overhangs the
// turning wheel. It drops off that edge into the ring of eight pockets, rattles over the dividers
// while it is still being pushed, and comes to rest in one pocket.
//
// Why the pockets are equally likely: everything the ball meets before the wheel is static, so it
// reaches the wheel at the same place and moment after every drop; the eight pockets are alike, so
// turning the wheel by one pocket's angle turns the outcome by one pocket. The pocket is thus a
// function of the wheel's angle when the ball is dropped, and that angle is unrelated to anything
// the player does (it starts at random and turns on for ever).
//
// Why every ball ends in exactly one pocket: each pocket's trigger lies flat on its floor, lower
// than a ball's bottom can be while it rides a divider or the lip, so a ball touches a trigger only
// once it is down inside; the dividers stand higher than a ball pushed inside a pocket can climb;
// every surface the ball can rest on slopes toward the wheel, and the divider tops are rounded, so
// nothing outside a pocket can hold a ball.
#include "engine/core/math.hpp"

namespace game::bingo_machine {

// Fixed by the game's rules: where every ball of this machine is made and put back.
inline constexpr eng::vec3 SPAWN_POINT{2.26f, 7.88f, -12.668f};
// Pockets lie behind this z; the used ball shrinks away only once it is there.
inline constexpr float POCKET_ZONE_Z = -6.8f;
// Gravity of the whole game (the pusher table's).
inline constexpr float GRAVITY = 20.0f;

// The wheel's centre: the top of its floor. Chosen so the camera sees the bowl between the middle
// and the top of the screen, every pocket lies behind POCKET_ZONE_Z, and the chute from the spawn
// point meets the track as a tangent.
inline constexpr eng::vec3 CENTER{0.0f, 6.05f, -9.0f};

inline constexpr int POCKETS = 8;
inline constexpr float POCKET_ANGLE = 45.0f;  // degrees
// Pocket 1's middle, from the wheel's +x toward +z; the others follow every POCKET_ANGLE. No
// pocket lies along the wheel's own axes: the physics finds the pieces a ball may touch by their
// boxes in the wheel's frame, and a lip or floor along an axis has a tighter box than one across
// them, so with pockets at 0, 45, 90, ... the four along the axes lost about 6 % of their balls to
// their neighbours (10,000 lab balls). Half a pocket round, every pocket lies as much across the
// axes as any other.
inline constexpr float FIRST_POCKET_ANGLE = 22.5f;

// Ball: small enough for four to fit across a pocket's mouth, heavy enough that a tap does not
// send it over the wall.
inline constexpr float BALL_RADIUS = 0.22f;
inline constexpr float BALL_MASS = 1.0f;
inline constexpr float BALL_FRICTION = 0.3f;
// Air and rolling losses together: without them a rolling sphere keeps its speed for ever and
// `size` would not be what decides when the ball comes down.
inline constexpr float BALL_DRAG = 0.25f;

// The turning wheel, in its own frame (origin at the floor's top centre).
inline constexpr float HUB_RADIUS = 0.95f;       // the raised centre that carries the faces
inline constexpr float HUB_HEIGHT = 0.5f;        // above anything a ball can reach, low enough to see past
inline constexpr float RING_RADIUS = 1.85f;      // the dividers' outer ends
inline constexpr float DIVIDER_LENGTH_OUT = 0.02f;  // beyond the ring, closing the corners
inline constexpr float DIVIDER_HEIGHT = 0.36f;   // ball centre at rest 0.22: a climb of 0.36 + rod
inline constexpr float DIVIDER_THICKNESS = 0.05f;
inline constexpr float ROD_RADIUS = 0.03f;       // rounds each divider's top: no ball balances on it
inline constexpr float LIP_HEIGHT = 0.22f;       // the pocket's outer wall, lower than the dividers
inline constexpr float LIP_OUTER = 1.95f;        // fills the space under the apron's overhang
inline constexpr float FLOOR_RADIUS = 1.95f;
// Each pocket's floor falls this much per unit of radius toward its lip, reaching the disc's
// top (y 0) under the lip.
inline constexpr float POCKET_FLOOR_SLOPE = 0.1f;
inline constexpr float FLOOR_THICKNESS = 0.1f;
inline constexpr float WHEEL_FRICTION = 0.3f;
// Turn per physics step, fixed by the game's rules.
inline constexpr float WHEEL_STEP_DEGREES = 0.5f;

// Each pocket's trigger: on its floor, clear of the dividers, hub and lip by about 0.1; its bottom
// and top are heights above the floor.
inline constexpr float TRIGGER_INNER = 1.05f;
inline constexpr float TRIGGER_OUTER = 1.60f;
inline constexpr float TRIGGER_HALF_WIDTH = 0.30f;
// The bottom stands clear of the floor's collision margin (0.01), so the wheel itself never
// touches a trigger; a ball lying on the floor reaches up through the whole volume.
inline constexpr float TRIGGER_BOTTOM = 0.05f;
inline constexpr float TRIGGER_TOP = 0.16f;

// The faces sit flat on the hub's top, one opposite each pocket, read upright from outside.
inline constexpr float FACE_RADIUS = 0.62f;
inline constexpr float FACE_SIZE = 0.5f;

// The static bowl, in the wheel's frame: the apron from just inside the dividers' ends (above
// them) out to the outer wall, rising outward; the wall; and a skirt and base under the rim.
inline constexpr int BOWL_SEGMENTS = 48;
inline constexpr float APRON_INNER = 1.75f;
inline constexpr float APRON_INNER_TOP = 0.46f;   // its underside clears the divider rods by 0.03
inline constexpr float APRON_THICKNESS = 0.04f;
inline constexpr float APRON_SLOPE = 0.09f;       // rise per unit of radius
inline constexpr float WALL_RADIUS = 2.55f;       // inner face
inline constexpr float WALL_THICKNESS = 0.1f;
inline constexpr float WALL_TOP = 1.0f;
inline constexpr float SKIRT_RADIUS = 2.12f;      // outside the wheel's widest corner (2.08)
inline constexpr float BASE_DEPTH = 0.25f;        // below the floor
inline constexpr float BOWL_FRICTION = 0.3f;

// The feed chute: a straight trough from under the spawn point to the tangent point of the track
// circle, crossing over the wall. The ball leaves it moving against the wheel's turn.
inline constexpr float TRACK_RADIUS = 1.95f;      // where the chute's line touches the track
inline constexpr float CHUTE_DROP_AT_SPAWN = 0.1f;  // between the new ball and the chute floor
inline constexpr float CHUTE_END_TOP = 1.08f;     // the chute floor's top at its end (wheel frame)
inline constexpr float CHUTE_HALF_WIDTH = 0.3f;
inline constexpr float CHUTE_RAIL_HEIGHT = 0.3f;
inline constexpr float CHUTE_THICKNESS = 0.06f;
inline constexpr float CHUTE_FRICTION = 0.2f;

inline constexpr float PocketFloorTop(float radius) {
    return (RING_RADIUS * 0.92387953f - radius) * POCKET_FLOOR_SLOPE;  // 0.9239: cos of half a pocket
}
inline constexpr float ApronTop(float radius) { return APRON_INNER_TOP + (radius - APRON_INNER) * APRON_SLOPE; }

}  // namespace game::bingo_machine
