#pragma once
// The settings of a build, chosen at deployment rather than written into the game: the two web
// addresses, the advert ids, the title's hidden code, and the language when the player asks for
// one. The application fills them (from its build configuration and command line); the scenes
// read them from the session.
#include <array>
#include <cstdint>
#include <string>

namespace game {

struct GameSettings {
    // The game's page on its maker's site, opened from the title, and the privacy policy, opened
    // from the pusher menu. Empty means "not configured": the button is not shown at all, so no
    // build ever offers a link to nowhere.
    std::string siteUrl;
    std::string privacyUrl;
    // The rewarded advert's ad-unit id and the advertising app id the provider is set up with.
    // Empty is fine for the house advert, which needs neither.
    std::string adUnitId;
    std::string adAppId;
    // The eight presses (0 to 3, the buttons A to D) of the title's hidden code.
    std::array<int32_t, 8> hiddenCode{2, 0, 3, 1, 1, 3, 0, 2};
    // "en" or "ja" when the player chose one; empty: the device's own language.
    std::string language;
    // The title switches every game on when it starts, so no entry waits behind its cost; false
    // keeps the saved unlock flags and lets the costs apply.
    bool unlockAllOnTitle = true;
    // The guide opens by itself on the first visit to the pusher. Only a player's window asks
    // for it: the unattended runs, screenshots and tests have nobody to read it (and their touches
    // must reach the table).
    bool firstRunGuide = false;
};

}  // namespace game
