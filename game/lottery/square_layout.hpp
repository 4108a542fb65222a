#pragma once
// The square jackpot-chance machine's fixed geometry and materials, in the board's frame (x across,
// y up from the board's surface, z toward the player) unless said otherwise. What a lab may vary
// is in SquareLayout (square_machine.hpp); what follows is fixed by the board's shape.
#include "engine/core/math.hpp"

namespace game::square_machine {

inline constexpr int SIDE = 8;  // panels per side: the 64 of the square

// The feed: a trough from under the release point down through an opening in the back wall.
inline constexpr float FEED_HALF_WIDTH = 0.5f;    // two balls across, the back wall's opening
inline constexpr float FEED_START_BEHIND = 0.4f;  // the trough starts this far behind the release point
inline constexpr float FEED_END_IN = 0.25f;       // it ends this far over the board's back edge
// Its end stands above the board's back edge at any tilt (rest tilt plus 5 degrees each way, both
// axes), and it falls at 0.21 rad (12 degrees) toward the board.
inline constexpr float FEED_END_HEIGHT = 0.7f;
inline constexpr float FEED_SLOPE_RADIANS = 0.21f;
inline constexpr float FEED_THICKNESS = 0.1f;
inline constexpr float FEED_FRICTION = 0.3f;
inline constexpr float FEED_RAIL_HEIGHT = 0.6f;
inline constexpr float FEED_RAIL_LIFT = 0.25f;  // the rails' middle above the trough's floor
inline constexpr float FEED_RAIL_THICKNESS = 0.1f;
// The gate under the trough's end, from below the board up to just under the trough: a ball
// rolling back up the board meets it and cannot slip out under the ramp.
inline constexpr float FEED_GATE_GAP = 0.12f;     // between the gate's top and the trough
inline constexpr float FEED_GATE_BOTTOM = -1.0f;
// Behind the release point, so a ball that bounces on landing stays on the trough.
inline constexpr float FEED_BACK_HEIGHT = 1.6f;
inline constexpr float FEED_BACK_RISE = 0.6f;     // its middle above the trough's start
inline constexpr float FEED_BACK_THICKNESS = 0.1f;

// The lid starts this far in from the back, clear of the balls coming off the feed.
inline constexpr float LID_BACK_IN = 0.9f;
inline constexpr float LID_THICKNESS = 0.1f;
inline constexpr float FLOOR_THICKNESS = 0.2f;

// The tray under the drain, in the machine's frame: below the exit height, wide and deep enough
// to hold every ball that leaves. Its inner end stands over the table's left gutter, and the
// jackpot rains along a line 2.78 in front of the board's front edge (world z -1.218): a tray
// reaching over that line (it reached 3.7) caught the far side of every jackpot's rain, some 340
// coins, and kept them out of every pusher's reach for good. So it ends 1.8 in front of the front
// edge, a coin's width and more short of the rain and of the table's rain guard above the gutter
// (table_layout.hpp), and the balls, which leave the board at the front edge, still land on it.
inline constexpr float TRAY_BELOW_EXIT = 0.8f;
inline constexpr float TRAY_THICKNESS = 0.2f;
inline constexpr float TRAY_EXTRA_WIDTH = 3.0f;  // beyond the board's outer width
inline constexpr float TRAY_BACK_IN = 1.3f;      // its back edge this far behind the front edge
inline constexpr float TRAY_FRONT_OUT = 1.8f;    // its front edge this far in front of it

// A panel's tile: drawn just above the surface, thinner than anything a ball notices.
inline constexpr float TILE_LIFT = 0.004f;
inline constexpr float TILE_THICKNESS = 0.008f;
inline constexpr float TILE_GLOW = 0.35f;

// The ball: light beside the board, a little lively off the walls, spinning freely.
inline constexpr float BALL_MASS = 1.0f;
inline constexpr float BALL_FRICTION = 0.4f;
inline constexpr float BALL_BOUNCINESS = 0.3f;
inline constexpr float BALL_MAX_SPIN = 60.0f;  // rad/s

// Paint.
inline constexpr float GLASS_OPACITY = 0.12f;
inline constexpr eng::vec4 FRAME_COLOR{0.98f, 0.31f, 0.64f, 1.0f};
inline constexpr eng::vec4 FLOOR_COLOR{0.08f, 0.05f, 0.2f, 1.0f};
inline constexpr eng::vec4 POST_COLOR{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr eng::vec4 TRAY_COLOR{0.2f, 0.1f, 0.35f, 1.0f};
inline constexpr eng::vec4 BALL_COLOR{0.92f, 0.94f, 1.0f, 1.0f};

// The counters on screen, in canvas units from the bottom middle: panels still dark (or relit)
// on the left, the jackpot on the right.
inline constexpr eng::vec2 DISPLAY_AT{0.0f, 300.0f};
inline constexpr eng::vec2 DISPLAY_SIZE{1000.0f, 200.0f};
inline constexpr float DIGIT_OFFSET_X = 250.0f;
inline constexpr eng::vec2 DIGIT_SIZE{400.0f, 100.0f};
inline constexpr float DIGIT_SCALE = 1.2f;

}  // namespace game::square_machine
