/*
 * Runs one endless sequence, begun by Start, that sleeps until the slot manager waits for a panel
 * pick, pauses for a random time and then picks a random panel.
 */
#include "game/attractions/slot_panel_autopick.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "game/attractions/slot_manager.hpp"

namespace game {

void SlotPanelAutoPick::Start() { StartSequence(Watch()); }

eng::Task<> SlotPanelAutoPick::Watch() {
    auto waiting = [this] { return slotManagerScpt->IsWaitingForPanelPick(); };
    for (;;) {
        co_await eng::WaitUntil(waiting);
        // A maxDelay below minDelay counts as minDelay, so the range never runs backwards.
        const float pause = Rng().Range(minDelay, std::max(minDelay, maxDelay));
        co_await eng::WaitSeconds(pause);
        // The wait may have ended during the pause, so it is checked again before picking.
        if (waiting()) {
            const int panels = static_cast<int>(slotManagerScpt->goalBonusPanelObj.size());
            slotManagerScpt->SelectPanel(Rng().Range(0, std::max(panels, 1)));
        }
        // Let the goal bonus take the pick before looking again.
        co_await eng::NextStep();
        co_await eng::NextStep();
    }
}

}  // namespace game
