#pragma once
// What a table's layout can get wrong that the physics would only show as balls that never leave:
// two parts (nails, rails, cups, gates, the side rails) standing closer than two balls are wide
// but not touching, which makes a notch one ball, or two wedged together, can settle in for good. A designer fixes these before
// the lab, so that the lab's stuck count measures play, not drawing mistakes.
#include <string>
#include <vector>

#include "game/smartball/table_file.hpp"

namespace game::smartball {

// Balls come down in numbers, and two of them can wedge together across a gap narrower than two
// balls and wider than one: parts stand at least this far apart, or touch.
inline constexpr float MIN_CLEAR_GAP = 2.1f;
// Except two nails side by side in a row: two balls in such a gap meet side by side, and that
// holds nothing up, so the gap need only let them pass together.
inline constexpr float MIN_ROW_GAP = 1.9f;

// One line per pair of parts closer than MIN_CLEAR_GAP (MIN_ROW_GAP for nails of one row) that do
// not touch, naming both parts,
// where they are and the gap between them. Empty for a sound layout.
std::vector<std::string> FindNotches(const SmartBallTable& table);

}  // namespace game::smartball
