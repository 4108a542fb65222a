#include "game/lottery/lottery_stand_in.hpp"

#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_state.hpp"

namespace game {

void LotteryStandIn::FixedUpdate() {
    // The main lottery's own rule for when a lottery may start.
    if (ProcessState().slot.isSlot || ProcessState().jackpot.isJackpot) return;
    const LOTTARY next = ProcessState().globals.GetLottary();
    if (next == LOTTARY::NONE) return;
    ProcessState().globals.DeleteLottary();
    ++skipped;
    EventLog::Record("lottery.skipped").Int("kind", static_cast<int>(next));
}

}  // namespace game
