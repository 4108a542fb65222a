#include "game/attractions/slot_links.hpp"

#include "game/attractions/jackpot.hpp"
#include "game/frontend/info_manager.hpp"
#include "game/frontend/se.hpp"
#include "game/lottery/bingo_chance_state.hpp"
#include "game/state/globals.hpp"

namespace game::slot_links {

void PostInfo(int32_t value) { InfoManager::Addnfo(value); }

bool JackpotHoldsDraws() { return Jackpot::isJackpot || Jackpot::jackpotNum != 0; }

void ResetContinueChance() { BingoChanceState::ResetContinueChance(); }

void PlaySE(int32_t id) {
    if (Globals::se) Globals::se->PlaySE(id);
}

}  // namespace game::slot_links
