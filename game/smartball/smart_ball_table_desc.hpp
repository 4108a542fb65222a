#pragma once
// A smart ball table as a machine description (see game/machine/machine_desc.hpp): the frame all
// tables share (table_frame.hpp) with the field a table file describes, the launcher, the ball
// template and the screen parts (the coin counter and the launch control).
#include <string>

#include "game/machine/machine_desc.hpp"
#include "game/smartball/table_file.hpp"

namespace game {

// Physics layers of the smart ball tables (named in DefineGamePhysics).
inline constexpr const char* LAYER_SMART_LAUNCH = "SmartLaunch";  // a ball until it crosses the entry line
inline constexpr const char* LAYER_SMART_GUARD = "SmartGuard";    // touches only "Default"

struct SmartBallSceneOptions {
    bool withScreen = true;  // the coin counter and the launch control
    bool japanese = false;   // the screen's captions
};

machine::MachineDesc SmartBallTableDesc(const smartball::SmartBallTable& table, const SmartBallSceneOptions& options = {});

// Part names, for whoever looks the built table up.
inline constexpr const char* SMART_LAUNCHER = "Launcher";
inline constexpr const char* SMART_BALL_TEMPLATE = "LotBall";
std::string PocketPartName(const std::string& pocket);
std::string GatePartName(const std::string& gate);

// The frame and the field (smart_ball_table_geometry.cpp).
void AddSmartBallGeometry(machine::MachineDesc& desc, const smartball::SmartBallTable& table);
// The launcher, the ball, the counter and the launch control (smart_ball_table_screen.cpp).
void AddSmartBallLauncherAndScreen(machine::MachineDesc& desc, const smartball::SmartBallTable& table,
                                   const SmartBallSceneOptions& options);

}  // namespace game
