#pragma once
// The pusher table's geometry, in world units (y up, the player at +z). The fixed numbers of the
// game's rules decide it: coins are thrown from (x, 3.5, 6.5) at (0, 5, -14) under gravity 20 and
// hit the throw guard above the back wall at about y 2.5; payout coins appear behind the back wall
// at z -5.787 and slide down the win chute onto the pusher deck; the pusher strokes 0.72 either
// way; the jackpot rains from x within 3.5 at z -1.218; restored coins on the deck lie above
// y 1.638 wherever z is below -0.453 (the deck's front edge at its foremost) and nothing lies
// behind z -3.38.
//
// This file is the one place for these numbers: the table's description and the first-start heap
// read them from here. The save's position limits are the save rule's (state/saved_coin_box.hpp);
// the geometry is checked against them below.
#include "game/pusher/pusher.hpp"
#include "game/state/saved_coin_box.hpp"

namespace game::table {

// Coin body, as the physics is tuned for.
inline constexpr float COIN_RADIUS = 0.28f;
inline constexpr float COIN_HALF_THICKNESS = 0.05f;
inline constexpr float COIN_MASS = 1.0f;
inline constexpr float COIN_FRICTION = 0.5f;
inline constexpr float COIN_BOUNCINESS = 0.1f;

// Field ball.
inline constexpr float BALL_RADIUS = 0.3f;

// The field: the fixed floor the pusher slides on and shoves coins across.
inline constexpr float HALF_WIDTH = 3.2f;       // inner faces of the side walls
// Gutters run the whole length of the table between the field's sides and the walls. Without
// them a field ball rolled off the crown of the heap to a wall and sat there in the slow coins
// beside it for minutes (one ball in ten took over 4 minutes to reach the edge, some 10), and the
// side walls' friction held the coins along them back. A gutter wider than the ball takes a ball
// that reaches the side at once (it queues its bingo chance as at the front), and the coins the
// heap spreads to the sides: what the table keeps comes from them, so the front's win pocket can
// stay wide.
inline constexpr float GUTTER_WIDTH = 0.7f;
inline constexpr float FIELD_HALF_WIDTH = HALF_WIDTH - GUTTER_WIDTH;
static_assert(GUTTER_WIDTH > 2.0f * BALL_RADIUS + 0.05f, "a field ball fits into a gutter");
inline constexpr float FIELD_TOP = 0.26f;       // coins on it rest just above y 0.3
inline constexpr float FRONT_EDGE_Z = 2.6f;     // coins falling past it leave the table
inline constexpr float FIELD_BACK_Z = -6.8f;

// The edge pockets below the front edge: the win pocket in the middle, lost coins at the sides.
// The win pocket's width sets the share of the coins leaving the table that are credited, and the
// low-balance draws answer it: the narrower the pocket, the more of the time the balance sits at
// 126 or less, where every normal draw wins. Before the gutters, at 1.65 of a 3.2 field, 72 % were
// credited and half-hour runs returned 1.20 (1.02 to 1.50; the balance only climbed, no refill in
// six hours). With the gutters, 15-minute probes credited 53 % at 1.65 (return 1.23), 44 % at 1.2
// (0.98) and 37 % at 0.95 (0.97): below about 1.2 the table keeps more, the low-balance draws give
// it back, and the return settles just under 1. 1.1 sits on that floor, clear of its edge near 1.2
// above which the return climbs fast; narrower would only make the front look mean. The half-hour
// batch (12 runs, seeds 1 to 12) with the gutters and 1.1: return 0.970 pooled (0.82 to 1.25 by
// run), 38 % of the coins leaving the table credited, the balance at 126 or less 41 % of the
// minutes and refilled 6.8 times an hour (before: never). With the lottery machines as tuned
// since, the same table returned 1.12: the pocket cannot take back what a draw waiting in a full
// stock queue gives, so the checker's opening is what sets the return now (its comment in
// slot_machine_objects.hpp has the figures). 0.9 pairs with the wider checker there: the coins
// every award drops through the win box are credited less (0.42 of them against about 0.5 at 1.1),
// so a streak of lotteries moves a run less, and the slot's steadier income makes up the centre.
inline constexpr float WIN_HALF_WIDTH = 0.9f;
inline constexpr float POCKET_DEPTH = 0.9f;     // from the front edge toward +z
inline constexpr float POCKET_TOP = 0.0f;       // triggers start just under the field's top
inline constexpr float POCKET_BOTTOM = -1.3f;
inline constexpr float FRONT_WALL_TOP = 1.0f;   // low enough for the throw to clear it
// The gutters' floors lie under the pocket triggers' bottom. The jackpot rain falls some 9 units
// into the gutters beside the pusher and lands at up to 19 m/s, edge first as often as flat, a
// coin's thickness from the field's side. A floor whose inner edge met the field's side flush had
// that edge as the nearest face to a rim sunk into it: the coin was pushed against the field
// instead of up, sank through and fell out under the machine, unseen by the gutter's trigger it
// crossed in three steps. So each floor runs on under the field, and it is thick enough that a
// rim landing at that speed (0.19 a substep) is still nearest its top.
inline constexpr float GUTTER_FLOOR_THICKNESS = 0.8f;
inline constexpr float GUTTER_FLOOR_INNER_X = 1.5f;  // how far under the field each floor reaches
static_assert(GUTTER_FLOOR_INNER_X < FIELD_HALF_WIDTH - 2.0f * COIN_RADIUS, "the seam is far under the field");

// The pusher: a block whose top is the deck. Its front face strokes between -1.893 and -0.453.
inline constexpr float PUSHER_HALF_WIDTH = FIELD_HALF_WIDTH - 0.01f;  // the deck ends over the gutters too
inline constexpr float PUSHER_BOTTOM = FIELD_TOP + 0.004f;
inline constexpr float DECK_TOP = 1.598f;       // coins on it rest just above y 1.638
inline constexpr float PUSHER_LENGTH = 3.2f;
inline constexpr float PUSHER_FRONT_CENTER_Z = -1.173f;
inline constexpr float PUSHER_RANGE = Pusher::range;
inline constexpr float PUSHER_CENTER_Z = PUSHER_FRONT_CENTER_Z - PUSHER_LENGTH * 0.5f;

// The back wall sweeps coins off the deck as it slides back under it; above its bar a guard
// stops thrown coins but lets payout coins and field balls through from the chute behind.
inline constexpr float BACK_WALL_FRONT_Z = -2.6f;
inline constexpr float BACK_WALL_THICKNESS = 0.3f;
inline constexpr float BACK_BAR_BOTTOM = DECK_TOP + 0.012f;
inline constexpr float BACK_BAR_TOP = 1.8f;
inline constexpr float GUARD_TOP = 4.6f;

// The win chute from the win box down to the back bar: it must pass under the payout coins'
// spawn height (3.02) and end just above the bar, and be steep enough for coins to slide.
inline constexpr float CHUTE_EXIT_Y = 1.86f;     // at the back wall's front face
inline constexpr float CHUTE_SLOPE = 0.33f;      // rise per unit of -z
inline constexpr float CHUTE_BACK_Z = -6.6f;
inline constexpr float CHUTE_HALF_WIDTH = 1.45f;
inline constexpr float CHUTE_FRICTION = 0.0f;
inline constexpr float CHUTE_WALL_HEIGHT = 0.9f;

// Slanted panels above the side walls turn the jackpot rain beyond the walls back in.
inline constexpr float SIDE_WALL_TOP = 2.0f;
inline constexpr float SLANT_TOP = 4.4f;
inline constexpr float SLANT_OUT = 0.9f;         // how far the panel leans outward at its top
inline constexpr float SLANT_FRONT_Z = 1.2f;
inline constexpr float SLANT_BACK_Z = -3.4f;
// The panels are thick outward, where nothing stands: the rain sheds throw coins at them sideways at
// 6-7 m/s (0.13 m a step), and a coin that hit the old 0.16 m glass at that speed now and then came
// out on the far side and fell beside the machine. The inner face stays where it was.
inline constexpr float SLANT_HALF_THICKNESS = 0.3f;

// The rain roof: a steep glass panel over the right half of the deck (world -x), right under the
// line the jackpot rains along (z -1.218), that turns that half of the rain out to the right
// gutter. A jackpot is the table's largest lump by far: some 2,000 coins in one go, one every
// 0.05 s, so landing on the deck it moved a half-hour run's return by 0.1 to 0.2 all by itself (see
// game/lab/economy_targets.hpp). The panel falls at about 45 degrees (no coin comes to rest on it)
// from its top edge beside the middle down to an eave over the gutter; it passes above the thrown
// coins' path (they cross z -1.218 at about y 3.2, and no nearer the sides than x 1.9, where the
// panel stands at 3.9) and its eave is low enough that the coins leave it outward and
// drop down the wall into the gutter. The left half has no roof: its gutter lies under the square
// machine's tray, so a roof as wide as this one threw the rain onto the tray; only the narrow guard
// below stands there, over the gutter itself. The rain still lands on the deck left of the middle,
// so a jackpot is still the show and still pays.
inline constexpr float RAIN_ROOF_TOP_X = -0.5f, RAIN_ROOF_TOP_Y = 5.3f;
inline constexpr float RAIN_ROOF_EAVE_X = -2.75f, RAIN_ROOF_EAVE_Y = 3.0f;  // over the gutter (-2.5 to -3.2)
inline constexpr float RAIN_ROOF_HALF_DEPTH = 0.45f;  // along z around the rain's line
// Rough glass: a coin falling onto it at 12 m/s kept nearly all of its speed along a slippery roof
// (0.1) and left it sideways at 6 m/s, hard enough to reach past the side panels; at 0.6, as on the
// guard over the other gutter, it leaves at about half that and drops into the gutter.
inline constexpr float RAIN_ROOF_FRICTION = 0.6f;
static_assert(-RAIN_ROOF_EAVE_X > FIELD_HALF_WIDTH + 0.2f && -RAIN_ROOF_EAVE_X < HALF_WIDTH - 0.2f, "the eave stands over the gutter");
static_assert(RAIN_ROOF_EAVE_Y + (RAIN_ROOF_TOP_Y - RAIN_ROOF_EAVE_Y) * (RAIN_ROOF_EAVE_X + 1.9f) /
                      (RAIN_ROOF_EAVE_X - RAIN_ROOF_TOP_X) > 3.8f,
              "the panel clears the thrown coins at x -1.9");

// The rain guard: the left side's (world +x) short counterpart of the roof. Over the left gutter
// stands the square machine's tray, and the rain beyond x 2.1 came down on it and stayed there,
// out of every pusher's reach: 17 % of every jackpot, neither credited nor lost, heaping up over
// a session. The tray now stops short of the rain's line (square_layout.hpp), and this steep glass
// strip takes what fell on the tray, from its top edge over the deck's side (a rain coin's reach
// inside where the tray began) down to an eave over the gutter, so those coins are lost at the
// side like any coin off that side; what fell on the deck before still does. Rougher than the
// roof, so what slides down leaves the eave slower. The rain beyond the eave comes down the
// side's slant into the gutter as on the right, where the slant turns some 7 % back onto the field.
// It stands above the thrown coins' path.
inline constexpr float RAIN_GUARD_TOP_X = 1.9f, RAIN_GUARD_TOP_Y = 4.2f;
inline constexpr float RAIN_GUARD_EAVE_X = 2.85f, RAIN_GUARD_EAVE_Y = 3.0f;  // over the gutter (2.5 to 3.2)
inline constexpr float RAIN_GUARD_FRICTION = 0.6f;
static_assert(RAIN_GUARD_EAVE_X > FIELD_HALF_WIDTH + 0.2f && RAIN_GUARD_EAVE_X < HALF_WIDTH - 0.2f, "the eave stands over the gutter");
static_assert(RAIN_GUARD_TOP_X >= 1.9f && RAIN_GUARD_TOP_Y > 3.8f, "the guard clears the thrown coins");

// The win box housing around the payout spawn point; its parent rises by 1.1 while paying.
inline constexpr float WIN_BOX_Z = -5.85f;
inline constexpr float WIN_BOX_BASE_Y = 3.35f;

// Behind the back wall the machine is closed all round, so that however many coins the payout
// puts onto the chute, none can leave: a cover over the deck behind the bar seals the space behind
// the pusher (coins used to fall onto the deck there, off its back and out of the machine), solid
// blocks beside the chute leave it the only way down, the shelf above is thick enough that a coin
// the heap presses into it is pushed back rather than through, and a panel closes the back from
// the floor's underside to above the shelf.
inline constexpr float CHUTE_SIDE_FILL_INNER = 1.6f;  // just outside the chute's rails (1.55)
inline constexpr float SHELF_THICKNESS = 0.5f;
inline constexpr float BACK_PANEL_THICKNESS = 0.3f;
// No coin fits between a rail (0.1 thick, beside the chute) and the block beside it.
static_assert(CHUTE_SIDE_FILL_INNER - (CHUTE_HALF_WIDTH + 0.1f) < 2.0f * COIN_HALF_THICKNESS);

// Under everything: strays that leave the machine are caught here and counted as lost. It is
// deep and wide, and its stray catcher takes every body below its top at the end of each step:
// trigger volumes miss a body that crosses them fast enough sideways, as falling coins often do,
// and a thin volume let fast ones pass between two steps.
inline constexpr float CATCH_TOP = -2.5f;
inline constexpr float CATCH_DEPTH = 40.0f;
inline constexpr float CATCH_HALF_SPAN = 60.0f;
static_assert(CATCH_TOP < POCKET_BOTTOM - 0.4f, "below the floor's and the pockets' undersides");
static_assert(CATCH_TOP < POCKET_BOTTOM - GUTTER_FLOOR_THICKNESS, "below the gutters' floors");

// The geometry honours what the save keeps of the table (state/saved_coin_box.hpp): coins resting
// on the field and on the deck are kept, the deck's front face at its foremost is the deck's
// reach, and the box a saved coin can be in is the machine's width with a unit to spare.
static_assert(RESTORE_MAX_ABS_X == HALF_WIDTH + SLANT_OUT + 1.0f);
static_assert(FIELD_TOP + COIN_HALF_THICKNESS > RESTORE_MIN_Y);
static_assert(DECK_TOP + COIN_HALF_THICKNESS > DECK_REST_Y);
static_assert(PUSHER_FRONT_CENTER_Z + PUSHER_RANGE > DECK_REACH_Z - 1e-3f &&
              PUSHER_FRONT_CENTER_Z + PUSHER_RANGE < DECK_REACH_Z + 1e-3f);
static_assert(BACK_WALL_FRONT_Z > RESTORE_BACK_Z);

// Home camera.
inline constexpr float CAMERA_X = 0.0f, CAMERA_Y = 11.0f, CAMERA_Z = 8.75f;
inline constexpr float CAMERA_PITCH = 48.677f, CAMERA_YAW = 180.0f;

// Chute surface height over a z behind the back wall.
inline constexpr float ChuteY(float z) { return CHUTE_EXIT_Y + (BACK_WALL_FRONT_Z - z) * CHUTE_SLOPE; }

}  // namespace game::table
