#pragma once
// The frame every smart ball table shares, in table units: the board (its top at y = 0), the side
// rails, the launcher's line at the top, the guard and the entry line below it, the return tray
// behind the top rail where credited balls drop, and the gutter under the last row. A table file
// fills the field between the entry line and the gutter.
namespace game::smartball::frame {

inline constexpr float BALL_RADIUS = 0.5f;
inline constexpr float HALF_WIDTH = 11.5f;     // inner faces of the side rails
inline constexpr float RAIL_HEIGHT = 2.5f;
inline constexpr float RAIL_THICKNESS = 0.5f;

inline constexpr float LAUNCH_Y = BALL_RADIUS;  // a launched ball starts on the board
inline constexpr float LAUNCH_Z = 40.0f;
inline constexpr float GUARD_Z = 38.4f;         // stops balls climbing back to the launcher
inline constexpr float ENTRY_Z = 37.2f;         // the entry line: the ball joins the field here
inline constexpr float FIELD_TOP_Z = 36.5f;     // the highest a table's parts may reach
inline constexpr float TOP_RAIL_Z = 42.0f;      // between the launcher and the return tray
inline constexpr float TRAY_BACK_Z = 46.5f;
inline constexpr float FIELD_BOTTOM_Z = -2.0f;  // the lowest a table's parts may reach
inline constexpr float GUTTER_Z = -3.2f;        // centre of the drain under the last row
inline constexpr float BOARD_FRONT_Z = -4.5f;

inline constexpr float PART_HEIGHT = 1.2f;      // nails, guide rails and pocket cups
inline constexpr float GATE_HINGE_Y = 5.5f;     // a flap hangs from here to the board

}  // namespace game::smartball::frame
