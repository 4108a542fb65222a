// The fever: a count of fever-mode draws, started and extended by the odd coin outcomes.
#include "engine/scene/game_object.hpp"
#include "game/attractions/slot_links.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/frontend/digit_system.hpp"
#include "game/state/event_log.hpp"
#include "game/state/globals.hpp"

namespace game {

void SlotManager::ChangeFeverCount() {
    feverModeObj->SetActive(true);
    // A count with the mode back at normal is left over from an earlier visit (the saved mode of
    // a fever is normal): no fever is running, so this win starts a fresh one.
    const bool running = Globals::feverTime() > 0 && Globals::slotMode() == Globals::SLOT_MODE_FEVER;
    if (!running) {
        Globals::setFeverTime(FEVER_DRAWS);
        Globals::setSlotMode(Globals::SLOT_MODE_FEVER);
        slot_links::PostInfo(INFO_FEVER_START);
        EventLog::Record("fever.start").Int("count", Globals::feverTime());
    } else {
        Globals::setFeverTime(Globals::feverTime() + FEVER_EXTENSION);
        slot_links::PostInfo(INFO_FEVER_EXTEND);
        EventLog::Record("fever.extend").Int("count", Globals::feverTime());
    }
    feverModeDigit->value = Globals::feverTime();
}

void SlotManager::DecreaseFever() {
    Globals::setFeverTime(Globals::feverTime() - 1);
    feverModeDigit->value = Globals::feverTime();
    if (Globals::feverTime() < 0) {
        Globals::setFeverTime(0);
        feverModeObj->SetActive(false);
        Globals::setSlotMode(Globals::SLOT_MODE_NORMAL);
        slot_links::PostInfo(INFO_FEVER_END);
        EventLog::Record("fever.end");
    }
}

void SlotManager::ShowFeverCount() {
    // A fever (or one held by the special mode) carries on across scene visits; show it.
    const int32_t mode = Globals::slotMode();
    const bool shown = mode == Globals::SLOT_MODE_FEVER || (mode == Globals::SLOT_MODE_SPECIAL && Globals::feverTime() > 0);
    feverModeObj->SetActive(shown);
    if (shown) feverModeDigit->value = Globals::feverTime();
}

}  // namespace game
