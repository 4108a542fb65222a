#pragma once
// The bingo chance machine as a description for the machine builder: the static bowl and feed
// chute, the turning wheel with its eight pocket triggers and faces, the ball template, and the
// machine's programme object. Geometry in bingo_machine_layout.hpp, bodies in
// bingo_machine_shapes.hpp.
#include "game/machine/machine_desc.hpp"

namespace game::bingo_machine {

// Part (and object) names, for links, lookups and tests.
inline constexpr const char* MACHINE_NAME = "BingoChance";
inline constexpr const char* MAIN_PART = "Lot01_Main";
inline constexpr const char* WHEEL_PART = "Lot01_Reel";
inline constexpr const char* BOWL_PART = "Lot01_Bowl";
inline constexpr const char* CHUTE_PART = "Lot01_Chute";
inline constexpr const char* BALL_TEMPLATE = "LotBall";
// "Lot01_Pocket1" .. "Lot01_Pocket8", "Lot01_Face1" .. "Lot01_Face8".
std::string PocketPart(int pocket);
std::string FacePart(int pocket);

machine::MachineDesc BingoChanceMachineDesc();

}  // namespace game::bingo_machine
