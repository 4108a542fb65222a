#include "game/attractions/slot_links.hpp"

#include "game/attractions/jackpot.hpp"
#include "game/frontend/info_manager.hpp"
#include "game/frontend/se.hpp"
#include "game/state/game_state.hpp"
#include "game/state/globals.hpp"

namespace game::slot_links {

void PostInfo(int32_t value) { ProcessState().info.Addnfo(value); }

bool JackpotHoldsDraws() { return ProcessState().jackpot.isJackpot || ProcessState().jackpot.jackpotNum != 0; }

void ResetContinueChance() { ProcessState().bingoChance.ResetContinueChance(); }

void PlaySE(int32_t id) {
    if (Globals::se) Globals::se->PlaySE(id);
}

}  // namespace game::slot_links
