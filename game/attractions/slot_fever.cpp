// The fever: a count of fever-mode draws, started and extended by the odd coin outcomes.
#include "engine/scene/game_object.hpp"
#include "game/attractions/slot_links.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"

namespace game {

void SlotManager::ChangeFeverCount() {
    Globals& globals = Ctx(*this).state.globals;
    feverModeObj->SetActive(true);
    // A count with the mode back at normal is left over from an earlier visit (the saved mode of
    // a fever is normal): no fever is running, so this win starts a fresh one.
    const bool running = globals.feverTime() > 0 && globals.slotMode() == Globals::SLOT_MODE_FEVER;
    if (!running) {
        globals.setFeverTime(FEVER_DRAWS);
        globals.setSlotMode(Globals::SLOT_MODE_FEVER);
        slot_links::PostInfo(Ctx(*this), INFO_FEVER_START);
        Ctx(*this).events.Record("fever.start").Int("count", globals.feverTime());
    } else {
        globals.setFeverTime(globals.feverTime() + FEVER_EXTENSION);
        slot_links::PostInfo(Ctx(*this), INFO_FEVER_EXTEND);
        Ctx(*this).events.Record("fever.extend").Int("count", globals.feverTime());
    }
    feverModeDigit->value = globals.feverTime();
}

void SlotManager::DecreaseFever() {
    Globals& globals = Ctx(*this).state.globals;
    globals.setFeverTime(globals.feverTime() - 1);
    feverModeDigit->value = globals.feverTime();
    if (globals.feverTime() < 0) {
        globals.setFeverTime(0);
        feverModeObj->SetActive(false);
        globals.setSlotMode(Globals::SLOT_MODE_NORMAL);
        slot_links::PostInfo(Ctx(*this), INFO_FEVER_END);
        Ctx(*this).events.Record("fever.end");
    }
}

void SlotManager::ShowFeverCount() {
    Globals& globals = Ctx(*this).state.globals;
    // A fever (or one held by the special mode) carries on across scene visits; show it.
    const int32_t mode = globals.slotMode();
    const bool shown = mode == Globals::SLOT_MODE_FEVER || (mode == Globals::SLOT_MODE_SPECIAL && globals.feverTime() > 0);
    feverModeObj->SetActive(shown);
    if (shown) feverModeDigit->value = globals.feverTime();
}

}  // namespace game
