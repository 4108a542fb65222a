#pragma once
// The big jackpot-chance machine's geometry, in world units (y up). The reel is a tumbling drum
// standing face-on to the big reel's camera, turning about z at the game's fixed reel speed: a
// ring whose inside carries twelve lifters (radial ribs) with a result cup in each sector between
// them, and a fixed cradle at the bottom. Glass in front and a plate behind keep the ball in the
// ring's plane.
//
// How it plays: the ball is made at the fixed release point, which lies inside the drum, and
// drops onto the cradle. It waits there, rocking, while the ring and its cups slide by beneath,
// out of its reach, until the next lifter sweeps through the cradle, catches it and carries it up
// the rising side. Past the side the lifter tips the ball off; it tumbles back down over the bare
// ring, bouncing off lands and lifters, and either comes to rest ahead of a cup that then carries
// it in (a landing) or rolls back onto the cradle to wait for the next lifter. Each throw starts
// from a ball still rocking from the last one and ends in a few bounces, so it has forgotten the
// one before: the ride is a run of throws with about the same odds of a landing each, about 5 s
// apart, and its length falls off as a geometric tail. The jackpot climbs all the while.
//
// Measured by the big reel lab, 500 lotteries on each of seeds 1 to 3: every ball landed, none
// touched a second cup; the first landing comes after 6.7 s (one lift), the median after 14.5 to
// 14.8 s, 90% within 24 s, 4.4% to 6.2% of the rides last past 30 s, the longest 58 s; shares 48
// to 52% WIN100, 23 to 26% WIN200, 15 to 17% CJPC, 8 to 10% JACKPOT. The odds per throw are touchy:
// a cradle of 22 degrees a side lets almost no throw reach a cup (median ride some minutes), 25
// to 26 gives the figures above, and wider cups or a longer lead land most balls on the first
// throw; change one and measure again.
//
// Why every ball lands: the reel turns all through the lottery (slowing far too little to stop
// it), so a lifter comes by once per sector's turn and throws again, and no throw can leave the
// ring (glass, plate and ring close it all round). For the ride that keeps missing, the cradle
// comes out after a bound (BIG_CRADLE_OUT_SECONDS, big_reel_machine.hpp) and the bare ring takes the ball in at once.
//
// Why the pockets' shares follow their count: the twelve sectors are alike, so turning the reel
// by one sector turns the outcome by one sector; a ride of a few throws has forgotten the reel's
// angle at release, so every sector is as likely as any other to catch it.
#include "engine/core/math.hpp"
#include "game/lottery/big_reel_rules.hpp"

namespace game::big_reel_machine {

// The drum stands across the world's x axis, its glass toward -x: the machine's frame (the reel's
// x right, y up, z out through the glass) is the world's turned a quarter about y. So the push of
// a tap, along the world's +z, lies in the drum's plane: a tap flicks the ball across the drum
// instead of pressing it against the glass.
inline constexpr float YAW_DEGREES = -90.0f;  // the machine's +x is the world's +z, its +z the world's -x
// The release point lies inside the ring, above the axis and to one side, clear of the lifters'
// tips by more than a ball; the axis is placed from it.
inline constexpr float SPAWN_ABOVE_AXIS = 0.895f;
inline constexpr float SPAWN_ASIDE = -0.437f;  // along the machine's x
inline constexpr eng::vec3 CENTER{big_reel::SPAWN_POINT.x, big_reel::SPAWN_POINT.y - SPAWN_ABOVE_AXIS,
                                  big_reel::SPAWN_POINT.z - SPAWN_ASIDE};

// Where the camera stands to watch it, from the axis, in the world: in front of the glass, far
// enough back that the whole drum and the title above it fit the screen, a little above so the
// glass does not mirror the lamps; it looks along +x.
inline constexpr eng::vec3 CAMERA_OFFSET{-6.6f, 1.5f, 0.0f};
inline constexpr float CAMERA_PITCH_DEGREES = 11.0f;
inline constexpr float CAMERA_YAW_DEGREES = 90.0f;

// Ball: small beside a cup's mouth. Its mass changes nothing of a ride left alone (gravity and
// the ring move any mass alike) but sets what a tap does: the push of a tap (200 for one step)
// gives it 1 unit/s, a nudge that rocks it on the cradle or hurries a throw along, where a ball
// of 1 was flung 4 units/s into whatever cup was nearest and every tapped ride ended in seconds.
inline constexpr float BALL_RADIUS = 0.14f;
inline constexpr float BALL_MASS = 4.0f;
inline constexpr float BALL_FRICTION = 0.5f;   // grips the ring, so a lifter carries it
inline constexpr float BALL_BOUNCINESS = 0.45f;  // lively: a throw bounces, and forgets
inline constexpr float BALL_DRAG = 0.1f;       // air: a throw is not damped away in flight
inline constexpr float BALL_MAX_SPIN = 80.0f;  // rad/s: a small ball rolling fast

// The ring, in the reel's frame (x right, y up, z toward the glass).
inline constexpr int SECTORS = 12;
inline constexpr float SECTOR_DEGREES = 360.0f / SECTORS;
inline constexpr float RING_RADIUS = 1.45f;      // the lands' running face
inline constexpr float RING_THICKNESS = 0.1f;
inline constexpr float LAND_SEGMENT_DEGREES = 3.0f;  // the arc of a land, as flat planks
inline constexpr float SLOT_DEPTH = 0.36f;       // between plate and glass: a ball and some play
inline constexpr float RING_FRICTION = 0.6f;
inline constexpr float RING_BOUNCINESS = 0.45f;  // as lively as the ball
// A lifter stands in from the lands by about a ball across, so it carries the ball up past the
// side before tipping it off, and its tip stays clear of the release point.
inline constexpr float LIFTER_HEIGHT = 0.3f;
inline constexpr float LIFTER_THICKNESS = 0.06f;
// Each sector's cup, at its far end: its mouth half as wide again as a ball, deep enough that a
// ball inside is held by its walls while the reel eases to a stop.
inline constexpr float CUP_DEGREES = 16.0f;
// The cup stands this far short of the next lifter: a thrown ball that settles on this lead is
// carried over the cup's mouth and drops in before the lifter can reach it.
inline constexpr float CUP_LEAD_DEGREES = 3.0f;
inline constexpr float CUP_DEPTH = 0.34f;
inline constexpr float CUP_WALL_THICKNESS = 0.05f;
// Each cup's trigger lies on its floor: a ball touches it only once it is down inside, never
// while it rolls across the mouth (the mouth sags a ball by less than the trigger's top).
inline constexpr float TRIGGER_THICKNESS = 0.1f;  // up from the floor

// The cradle: a static arc at the drum's bottom, standing a little inside the lands, on which
// the ball waits for the next lifter. Cups slide by under it without reaching the ball, so a ball
// at rest can never land, however the reel stands; only a thrown ball, tumbling back down the
// bare ring above the cradle's ends, can drop into a cup. The lifters pass through the cradle
// (a fixed and a moving body never meet) and sweep the ball off it.
inline constexpr float CRADLE_HALF_DEGREES = 26.0f;
inline constexpr float CRADLE_RISE = 0.04f;
inline constexpr float CRADLE_THICKNESS = 0.06f;

// The static plate behind the ring and the glass in front, a little past the ring's outside.
inline constexpr float PLATE_THICKNESS = 0.04f;
inline constexpr float PLATE_FRICTION = 0.1f;   // the ball slides along them, barely braked
inline constexpr float OUTER_RADIUS = RING_RADIUS + CUP_DEPTH + RING_THICKNESS;
inline constexpr float PLATE_RADIUS = OUTER_RADIUS + 0.15f;

}  // namespace game::big_reel_machine
