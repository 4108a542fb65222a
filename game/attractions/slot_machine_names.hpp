#pragma once
// The slot machine's names: its objects, for lookups from other components and tests, and the
// machine's own name. On their own so that a table component can find the checker without the
// slot machine's scene assembly.

namespace game {

inline constexpr const char* SLOT_MANAGER_OBJECT = "SlotManager";
inline constexpr const char* CHECKER_POCKET_OBJECT = "CheckerPocket";
inline constexpr const char* CHECKER_OBJECT = "Checker";
inline constexpr const char* GOAL_BONUS_LAMPS_OBJECT = "GoalBonusLamps";

inline constexpr const char* SLOT_MACHINE = "slot machine";

}  // namespace game
