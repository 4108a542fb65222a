#pragma once
// The title scene's controller: the balance, the bet, the game list with its unlock costs, the
// hidden button code and the link to the game's web page. Every game scene is started from here
// and returns here; leaving saves the balance and the unlock flags first.
//
// Entry i of `games` has two children: "Play" (its play control) and "Need" (its unlock button),
// and goes with unlock flag i and the cost UNLOCK_NEEDS[i]. An entry whose game scene is not part
// of this build yet shows "coming soon" on its play control and cannot be started; it lights up by
// itself once the scene is registered.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class GameObject;
}
namespace eng::ui {
class UiButton;
class UiText;
}  // namespace eng::ui

namespace game {

class DigitSystem;

class Title : public eng::ComponentOf<Title> {
public:
    static constexpr int UNLOCK_ENTRY_COUNT = 43;
    static constexpr std::array<int32_t, UNLOCK_ENTRY_COUNT> UNLOCK_NEEDS{
        0,    0,    500,  1000, 1000, 1000, 2000, 2000, 2000, 2000, 2000, 3000,  3000,  3000,  3000,
        3000, 4000, 4000, 4000, 4000, 4000, 5000, 5000, 5000, 5000, 5000, 6000,  6000,  6000,  6000,
        6000, 7000, 7000, 7000, 7000, 7000, 10000, 20000, 30000, 50000, 80000, 100000, 120000};
    static constexpr int CHEAT_LENGTH = 8;
    // The entry the hidden code unlocks (the one that costs 80000).
    static constexpr int32_t CHEAT_UNLOCK_ENTRY = 40;
    static constexpr float CHEAT_BLINK_SECONDS = 0.3f;
    static constexpr float REFRESH_SECONDS = 1.0f;
    static constexpr const char* PLAY_CHILD = "Play";
    static constexpr const char* NEED_CHILD = "Need";

    // --- Scene settings -----------------------------------------------------------------------
    std::vector<eng::GameObject*> games;   // the entries, at most UNLOCK_ENTRY_COUNT
    std::vector<std::string> gameScenes;   // the scene entry i starts, by entry
    DigitSystem* coinDigit = nullptr;
    eng::ui::UiText* cheatText = nullptr;
    std::array<int32_t, CHEAT_LENGTH> hiddenCode{};
    std::string siteUrl;
    eng::Sprite playSprite;        // a play control whose game is there
    eng::Sprite comingSoonSprite;  // one whose game is not in this build yet
    // The bet controls and the bet each sets; the chosen one is shown lit.
    std::vector<eng::ui::UiButton*> betButtons;
    std::vector<int32_t> betValues;
    bool unlockAllOnStart = true;  // see GameSettings::unlockAllOnTitle

    // --- State --------------------------------------------------------------------------------
    std::array<int32_t, CHEAT_LENGTH> cheatHistory{-1, -1, -1, -1, -1, -1, -1, -1};

    // --- Controls -----------------------------------------------------------------------------
    void LoadPusher();
    void LoadSmart(int table);  // 1 to 6
    // Entry i's play control: the scene in gameScenes[i], when it is there and unlocked.
    void LoadEntry(int entry);
    // The smart ball stake per ball. A bet below 1 would launch balls for nothing and is refused.
    void SetBet(int32_t bet);
    // Pays UNLOCK_NEEDS[id] and sets the flag when the balance covers it; otherwise nothing.
    void UnLock(int32_t unlockID);
    void CheckUnlock();
    void CheckCanUnlock();
    void CheatCode(int32_t code);
    void OpenSite();

    // Whether entry i's game can be started in this build.
    bool IsComingSoon(int entry) const;
    int EntryCount() const { return static_cast<int>(games.size()) < UNLOCK_ENTRY_COUNT ? static_cast<int>(games.size()) : UNLOCK_ENTRY_COUNT; }

    eng::Task<> CheckUpdate();
    eng::Task<> UnlockAllAfterLoad();
    eng::Task<> CheatSucceed();
    void Start() override;

private:
    void ShowPlayable();
    void ShowBet();
};

}  // namespace game
