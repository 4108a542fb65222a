/*
 * Turns the build's configured macros into the game's settings: a macro that is defined replaces
 * one default, and a hidden code that does not parse leaves its default standing.
 */
#include "app/build_settings.hpp"

namespace app {

bool ParseHiddenCode(const std::string& text, std::array<int32_t, 8>& code) {
    if (text.size() != code.size()) return false;
    // Filled aside, so a bad character in fifth place cannot leave half a code behind.
    std::array<int32_t, 8> parsed{};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '3') return false;
        parsed[i] = text[i] - '0';
    }
    code = parsed;
    return true;
}

game::GameSettings BuildSettings() {
    game::GameSettings settings;
#ifdef CC_SITE_URL
    settings.siteUrl = CC_SITE_URL;
#endif
#ifdef CC_PRIVACY_URL
    settings.privacyUrl = CC_PRIVACY_URL;
#endif
#ifdef CC_AD_UNIT_ID
    settings.adUnitId = CC_AD_UNIT_ID;
#endif
#ifdef CC_AD_APP_ID
    settings.adAppId = CC_AD_APP_ID;
#endif
#ifdef CC_HIDDEN_CODE
    ParseHiddenCode(CC_HIDDEN_CODE, settings.hiddenCode);
#endif
    return settings;
}

}  // namespace app
