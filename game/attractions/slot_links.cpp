/*
 * Passes the slot's requests on to the objects in the game context; a non-zero jackpotNum also
 * holds draws, which covers a jackpot announced before JackpotEffect sets isJackpot.
 */
#include "game/attractions/slot_links.hpp"

#include "game/media/se.hpp"
#include "game/state/game_context.hpp"

namespace game::slot_links {

void PostInfo(GameContext& ctx, int32_t value) { ctx.state.info.Post(value); }

bool JackpotHoldsDraws(const GameContext& ctx) {
    return ctx.state.jackpot.isJackpot || ctx.state.jackpot.jackpotNum != 0;
}

void ResetContinueChance(GameContext& ctx) { ctx.state.bingoChance.ResetContinueChance(); }

void PlaySE(GameContext& ctx, int32_t id) {
    if (ctx.se) ctx.se->PlaySE(id);
}

}  // namespace game::slot_links
