// The fever: a count of fever-mode draws, started and extended by the odd coin outcomes.
#include "engine/scene/game_object.hpp"
#include "game/attractions/slot_links.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/frontend/digit_system.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_state.hpp"

namespace game {

void SlotManager::ChangeFeverCount() {
    feverModeObj->SetActive(true);
    // A count with the mode back at normal is left over from an earlier visit (the saved mode of
    // a fever is normal): no fever is running, so this win starts a fresh one.
    const bool running = ProcessState().globals.feverTime() > 0 && ProcessState().globals.slotMode() == Globals::SLOT_MODE_FEVER;
    if (!running) {
        ProcessState().globals.setFeverTime(FEVER_DRAWS);
        ProcessState().globals.setSlotMode(Globals::SLOT_MODE_FEVER);
        slot_links::PostInfo(INFO_FEVER_START);
        EventLog::Record("fever.start").Int("count", ProcessState().globals.feverTime());
    } else {
        ProcessState().globals.setFeverTime(ProcessState().globals.feverTime() + FEVER_EXTENSION);
        slot_links::PostInfo(INFO_FEVER_EXTEND);
        EventLog::Record("fever.extend").Int("count", ProcessState().globals.feverTime());
    }
    feverModeDigit->value = ProcessState().globals.feverTime();
}

void SlotManager::DecreaseFever() {
    ProcessState().globals.setFeverTime(ProcessState().globals.feverTime() - 1);
    feverModeDigit->value = ProcessState().globals.feverTime();
    if (ProcessState().globals.feverTime() < 0) {
        ProcessState().globals.setFeverTime(0);
        feverModeObj->SetActive(false);
        ProcessState().globals.setSlotMode(Globals::SLOT_MODE_NORMAL);
        slot_links::PostInfo(INFO_FEVER_END);
        EventLog::Record("fever.end");
    }
}

void SlotManager::ShowFeverCount() {
    // A fever (or one held by the special mode) carries on across scene visits; show it.
    const int32_t mode = ProcessState().globals.slotMode();
    const bool shown = mode == Globals::SLOT_MODE_FEVER || (mode == Globals::SLOT_MODE_SPECIAL && ProcessState().globals.feverTime() > 0);
    feverModeObj->SetActive(shown);
    if (shown) feverModeDigit->value = ProcessState().globals.feverTime();
}

}  // namespace game
