#pragma once
// What the numbers and lamps of a table are, said on the screen beside them, and the "+N" of every
// credit and win where it lands. Presentation only (see game/frontend/amount_popup.hpp).
#include <string>

#include "game/machine/machine_desc.hpp"
#include "game/smartball/table_file.hpp"

namespace game {

// The pusher: captions for the jackpot, the goal bonus row, the slot's stock lamps and its odds
// lamp, and the popups over the balance and the coins to pay. Built after the slot machine and the
// lottery machines, whose parts it labels by name.
machine::MachineDesc PusherHudDesc(bool japanese);

// A smart ball table: the balance in its coin frame, the stake per ball, the popup of credits, a
// popup at every pocket that pays, and a caption over each fever countdown. Added to the table's
// own description, whose pockets it is told about.
void AddSmartBallHud(machine::MachineDesc& d, const smartball::SmartBallTable& table, bool japanese);

// A caption's words in the player's language.
struct Words {
    const char* english;
    const char* japanese;
    const char* In(bool japanese_) const { return japanese_ ? japanese : english; }
};

}  // namespace game
