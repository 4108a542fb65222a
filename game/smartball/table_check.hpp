#pragma once
// What a table's layout can get wrong that the physics would only show as balls that never leave:
// two parts (nails, rails, cups, gates, the side rails) standing closer than a ball is wide but
// not touching, which makes a notch a ball can settle in for good. A designer fixes these before
// the lab, so that the lab's stuck count measures play, not drawing mistakes.
#include <string>
#include <vector>

#include "game/smartball/table_file.hpp"

namespace game::smartball {

// The narrowest clear gap between two parts that lets a ball through without settling in it.
inline constexpr float MIN_CLEAR_GAP = 1.1f;

// One line per pair of parts closer than MIN_CLEAR_GAP that do not touch, naming both parts,
// where they are and the gap between them. Empty for a sound layout.
std::vector<std::string> FindNotches(const SmartBallTable& table);

}  // namespace game::smartball
