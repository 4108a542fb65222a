#pragma once
// The big jackpot-chance machine's geometry, in world units (y up). The reel is a tumbling drum
// standing face-on to the big reel's camera, turning about z at the game's fixed reel speed: a
// ring whose inside carries lifters (radial ribs) and, right behind each lifter, a result cup.
// Glass in front and a plate behind keep the ball in the ring's plane.
//
// How it plays: the ball is made at the fixed release point, which lies inside the drum, and
// drops to its bottom. There it rolls in place while the ring slides under it, until the next
// lifter comes round, catches it and carries it up the rising side. Near the side the lifter
// tips the ball off; it tumbles back down the ring and either drops straight into the cup that
// trails that lifter (a landing) or comes to rest on the ring beyond it, to wait for the next
// lifter. Each lift is a fresh throw whose landing hangs on where the ball left the lifter and
// how it bounced, so lifts repeat with no memory of the last one: the ride is a run of throws,
// each a landing with about the same odds, and its length falls off as a geometric tail (most
// rides take a few lifts, a few take many). The jackpot climbs the whole time.
//
// Why every ball lands: the reel turns all through the lottery (slowing far too little to stop
// it), so a lifter comes by at least once per sector's turn and throws again; no throw can leave
// the ring (glass, plate and ring close it all round), and every throw has a landing within
// reach, so the chance of still riding falls by a fixed factor per lift.
//
// Why the pockets' shares follow their count: the twelve sectors are alike, so turning the reel
// by one sector turns the outcome by one sector; a ride that has thrown the ball a few times has
// forgotten the reel's angle at release, so every sector is as likely as any other to catch it.
#include "engine/core/math.hpp"
#include "game/lottery/big_reel_rules.hpp"

namespace game::big_reel_machine {

// Gravity of the whole game (the pusher table's).
inline constexpr float GRAVITY = 20.0f;

// The drum's axis, in the release point's plane (z). The release point lies inside the ring,
// up and to one side of the axis, clear of the lifters' tips by more than a ball.
inline constexpr eng::vec3 CENTER{-7.9f, 6.5f, big_reel::SPAWN_POINT.z};

// Where the camera stands to watch it, from the axis: far enough back that the whole drum and
// the title above it fit the screen, a little above so the glass does not mirror the lamps.
inline constexpr eng::vec3 CAMERA_OFFSET{0.0f, 1.5f, 6.6f};
inline constexpr float CAMERA_PITCH_DEGREES = 11.0f;

// Ball: small beside a cup's mouth, heavy enough that a tap does not throw it over a lifter.
inline constexpr float BALL_RADIUS = 0.14f;
inline constexpr float BALL_MASS = 1.0f;
inline constexpr float BALL_FRICTION = 0.5f;   // grips the ring, so a lifter carries it
inline constexpr float BALL_BOUNCINESS = 0.45f;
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
inline constexpr float RING_BOUNCINESS = 0.45f;
// A lifter stands in from the lands by more than a ball's radius, so it carries the ball up past
// the side before tipping it off, and its tip stays clear of the release point.
inline constexpr float LIFTER_HEIGHT = 0.3f;
inline constexpr float LIFTER_THICKNESS = 0.06f;
// The cup behind each lifter: wide enough at its mouth for a falling ball, deep enough that a
// ball inside is held by its walls while the reel eases to a stop.
inline constexpr float CUP_DEGREES = 16.0f;
// The cup stands this far short of the next lifter. A ball thrown by a lifter comes to rest
// somewhere on the ring: ahead of the cup, it is carried over the cup's mouth and drops in;
// behind it, the next lifter takes it up for another throw. The lead is thus what sets the odds
// of a landing per throw, and with them how long a ride lasts.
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
