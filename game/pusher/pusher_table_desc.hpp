#pragma once
// The pusher table as a machine description (see game/machine/machine_desc.hpp), made from the
// layout numbers of table_layout.hpp: the camera and light, the field with its walls and pockets,
// the win chute, the pusher, the trigger volumes, the win box, the coin and ball templates, the
// coin input with its screen parts (drop area, counters, info ticker, jackpot panel) and the
// first-start table setup.
#include "game/machine/machine_desc.hpp"
#include "game/pusher/main_game_options.hpp"

namespace game {

inline constexpr const char* PUSHER_TABLE_MACHINE = "pusher table";

machine::MachineDesc PusherTableDesc(const MainGameOptions& options);

// The parts of the table itself, in the order the scene makes them (pusher_table_geometry.cpp).
void AddTableGeometry(machine::MachineDesc& desc);
// The coin input, its screen parts and the table setup (pusher_table_screen.cpp).
void AddTableInputAndScreen(machine::MachineDesc& desc, const MainGameOptions& options);
// The look added over the bare table: the cabinet (pusher_table_cabinet.cpp), the coins' metal
// finish (there too), the panels and captions under the counters (pusher_table_console.cpp) and
// the feedback on wins (pusher_table_feedback.cpp). None of it has a collider.
void AddTableCabinet(machine::MachineDesc& desc);
void AddCoinFinish(machine::MachineDesc& desc);
void AddCounterConsole(machine::MachineDesc& desc);
void AddTableFeedback(machine::MachineDesc& desc);

}  // namespace game
