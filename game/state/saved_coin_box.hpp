#pragma once
// Where a saved coin of the pusher table may be put back: the save rule's own limits, in the
// table's namespace so that they read as the table's numbers they are. The table's layout
// (pusher/table_layout.hpp) includes them and checks that its geometry honours them.

namespace game::table {

// A coin is restored only where a coin can rest: on the field (above RESTORE_MIN_Y) and not
// behind the back wall (RESTORE_BACK_Z); under the deck's reach (behind DECK_REACH_Z) only on the
// deck itself (above DECK_REST_Y). Coins stuck up behind the guard (behind RESTORE_BACK_Z and
// above SAVE_REMOVE_Y) are taken off the table as it is saved.
inline constexpr float RESTORE_MIN_Y = 0.3f;
inline constexpr float RESTORE_BACK_Z = -3.38f;
inline constexpr float DECK_REST_Y = 1.638f;
inline constexpr float DECK_REACH_Z = -0.453f;
inline constexpr float SAVE_REMOVE_Y = 4.264f;
// The box a saved coin can be in at all: the machine with its slanted panels (the table's half
// width 3.2 and the panels' lean 0.9) and the throw's arc (thrown from z 6.5 at under 15 units a
// second, peaking below 4.2), with room to spare. A record outside it, or faster than a coin ever
// falls in the machine (about 20), is damage.
inline constexpr float RESTORE_MAX_ABS_X = 3.2f + 0.9f + 1.0f;
inline constexpr float RESTORE_MAX_Y = 8.0f;
inline constexpr float RESTORE_MAX_Z = 8.0f;
inline constexpr float RESTORE_MAX_SPEED = 40.0f;

}  // namespace game::table
