/*
 * Runs the title screen: starting a game, choosing the stake, buying unlocks with coins and
 * entering a button code. The entry lists (games, gameScenes, UNLOCK_NEEDS and the saved unlock
 * flags) are read with one shared index, so their order must agree. Handlers change the globals or
 * the wallet, and CheckUpdate redraws from those at a steady interval, so a handler need not
 * refresh everything itself. Scenes are left through LeaveSceneFor with the coin save.
 */
#include "game/frontend/title.hpp"

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/frontend/scene_change.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_load_wait.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// Passes a null entry through, so callers can treat an empty slot and a missing child alike.
eng::GameObject* ChildOf(eng::GameObject* entry, const char* name) { return entry ? entry->FindChild(name) : nullptr; }

}  // namespace

void Title::Start() {
    Globals& globals = Ctx(*this).state.globals;
    // Filled before CheckUnlock, which reads these flags to decide which play controls to show.
    if (unlockAllOnStart) globals.isUnlockGame.fill(true);
    CheckUnlock();
    ShowPlayable();
    ShowBet();
    StartSequence(CheckUpdate());
    if (unlockAllOnStart) StartSequence(UnlockAllAfterLoad());
}

eng::Task<> Title::UnlockAllAfterLoad() {
    // The load a frame after the start puts the saved flags back; every game stays playable, so
    // the title's rule is applied once more over them, and its saves keep it.
    co_await WaitForSceneLoad(*this);
    Ctx(*this).state.globals.isUnlockGame.fill(true);
    CheckUnlock();
}

eng::Task<> Title::CheckUpdate() {
    // The loop has no end of its own and stops with the sequence that runs it. UnLock leaves the
    // digits alone, so a spent balance shows on the next pass.
    for (;;) {
        if (coinDigit) coinDigit->value = Ctx(*this).state.wallet.Balance();
        CheckCanUnlock();
        CheckUnlock();
        ShowPlayable();
        co_await eng::WaitSeconds(REFRESH_SECONDS);
    }
}

void Title::LoadPusher() { LeaveSceneFor(*this, MAIN_GAME_SCENE, SaveBeforeLeaving::Coin); }

void Title::LoadSmart(int table) {
    // Tables count from 1, while the entries of LoadEntry count from 0.
    if (table < 1 || table > SMART_BALL_TABLE_COUNT) return;
    LeaveSceneFor(*this, SmartBallSceneName(table), SaveBeforeLeaving::Coin);
}

void Title::LoadEntry(int entry) {
    // gameScenes may be shorter than the entry count, so the index is held against both.
    if (entry < 0 || entry >= EntryCount() || entry >= static_cast<int>(gameScenes.size())) return;
    if (IsComingSoon(entry)) return;
    // No unlock check: the title shows every play control from its first frame, and a saved
    // flag that says otherwise (a file from a first start that never passed the title) must not
    // turn a shown control into one that does nothing.
    LeaveSceneFor(*this, gameScenes[static_cast<size_t>(entry)], SaveBeforeLeaving::Coin);
}

// A stake that is not among betValues is still stored; then no button is drawn bright.
void Title::SetBet(int32_t bet) {
    if (bet < 1) return;
    Ctx(*this).state.globals.bet = bet;
    ShowBet();
}

void Title::UnLock(int32_t unlockID) {
    if (unlockID < 0 || unlockID >= UNLOCK_ENTRY_COUNT) return;
    Globals& globals = Ctx(*this).state.globals;
    const int32_t cost = UNLOCK_NEEDS[static_cast<size_t>(unlockID)];
    // Payment comes first: if the wallet refuses, neither the flag nor the event log changes.
    if (!Ctx(*this).state.wallet.Spend(cost, BalanceReason::Unlock)) return;
    globals.isUnlockGame[static_cast<size_t>(unlockID)] = true;
    Ctx(*this).events.Record("title.unlock").Int("entry", unlockID).Int("cost", cost);
    CheckUnlock();
}

// Works one way only: it shows the play control and hides the price, and never locks an entry
// again. Entries 0 and 1 are skipped here and in CheckCanUnlock, so they have no unlock step.
void Title::CheckUnlock() {
    const Globals& globals = Ctx(*this).state.globals;
    for (int i = 2; i < EntryCount(); ++i) {
        if (!globals.isUnlockGame[static_cast<size_t>(i)]) continue;
        eng::GameObject* entry = games[static_cast<size_t>(i)];
        if (eng::GameObject* play = ChildOf(entry, PLAY_CHILD)) play->SetActive(true);
        if (eng::GameObject* need = ChildOf(entry, NEED_CHILD)) need->SetActive(false);
    }
}

void Title::CheckCanUnlock() {
    const int32_t coin = Ctx(*this).state.wallet.Balance();
    for (int i = 2; i < EntryCount(); ++i) {
        eng::GameObject* need = ChildOf(games[static_cast<size_t>(i)], NEED_CHILD);
        if (!need) continue;
        // A balance equal to the price is enough to enable the button.
        if (auto* button = need->GetComponent<eng::ui::UiButton>())
            button->interactable = coin >= UNLOCK_NEEDS[static_cast<size_t>(i)];
    }
}

void Title::CheatCode(int32_t code) {
    // The oldest press drops off the front and the new one joins the end. The code is thus
    // compared with the latest CHEAT_LENGTH presses, and a slip needs no reset, only the full code
    // again.
    for (int k = 0; k + 1 < CHEAT_LENGTH; ++k) cheatHistory[static_cast<size_t>(k)] = cheatHistory[static_cast<size_t>(k) + 1];
    cheatHistory[CHEAT_LENGTH - 1] = code;

    std::string letters;
    for (int32_t press : cheatHistory)
        if (press >= 0 && press <= 3) letters += static_cast<char>('A' + press);
    if (cheatText) cheatText->text = letters;

    const bool match = cheatHistory == hiddenCode;
    Ctx(*this).events.Record("title.code").Int("code", code).Bool("ok", match);
    if (!match) return;
    // Only the flag is set here; the next CheckUpdate pass brings up the play control.
    Ctx(*this).state.globals.isUnlockGame[CHEAT_UNLOCK_ENTRY] = true;
    StartSequence(CheatSucceed());
}

eng::Task<> Title::CheatSucceed() {
    for (int i = 0; i < 10; ++i) {
        // Even steps hide the text and odd ones show it, so the last step, 9, leaves it visible.
        if (cheatText) cheatText->visible = i % 2 == 1;
        co_await eng::WaitSeconds(CHEAT_BLINK_SECONDS);
    }
}

void Title::OpenSite() { GetEngine().Device().OpenUrl(siteUrl); }

bool Title::IsComingSoon(int entry) const {
    // An entry with no scene name counts as coming soon, so ShowPlayable can ask about any index.
    if (entry < 0 || entry >= static_cast<int>(gameScenes.size())) return true;
    return !GetEngine().HasScene(gameScenes[static_cast<size_t>(entry)]);
}

// Sets only the look and whether a press counts; whether the play control is active at all is
// CheckUnlock's part.
void Title::ShowPlayable() {
    for (int i = 0; i < EntryCount(); ++i) {
        eng::GameObject* play = ChildOf(games[static_cast<size_t>(i)], PLAY_CHILD);
        if (!play) continue;
        const bool soon = IsComingSoon(i);
        if (auto* button = play->GetComponent<eng::ui::UiButton>()) button->interactable = !soon;
        if (auto* image = play->GetComponent<eng::ui::UiImage>()) image->SetSprite(soon ? comingSoonSprite : playSprite);
    }
}

void Title::ShowBet() {
    const int32_t bet = Ctx(*this).state.globals.bet;
    // Buttons and stakes pair up by index, and the loop stops at the shorter list.
    for (size_t i = 0; i < betButtons.size() && i < betValues.size(); ++i) {
        if (!betButtons[i]) continue;
        // The chosen stake stays bright; the others rest a little dimmer.
        betButtons[i]->normalTint = betValues[i] == bet ? eng::vec4(1.0f) : eng::vec4(0.62f, 0.62f, 0.7f, 1.0f);
    }
}

}  // namespace game
