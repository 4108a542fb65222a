#include "game/lottery/lottery_stand_in.hpp"

#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"

namespace game {

void LotteryStandIn::FixedUpdate() {
    // The main lottery's own rule for when a lottery may start.
    if (Ctx(*this).state.slot.isSlot || Ctx(*this).state.jackpot.isJackpot) return;
    const LOTTARY next = Ctx(*this).state.globals.GetLottary();
    if (next == LOTTARY::NONE) return;
    Ctx(*this).state.globals.DeleteLottary();
    ++skipped;
    Ctx(*this).events.Record("lottery.skipped").Int("kind", static_cast<int>(next));
}

}  // namespace game
