#pragma once
// The game's settings as this build was configured (CMake cache entries CC_SITE_URL,
// CC_PRIVACY_URL, CC_AD_UNIT_ID, CC_AD_APP_ID and CC_HIDDEN_CODE), so a deployment sets its own addresses and
// advert ids without touching the code.
#include <array>
#include <cstdint>
#include <string>

#include "game/state/game_settings.hpp"

namespace app {

game::GameSettings BuildSettings();
// Eight digits 0 to 3 ("20311302"), the title's buttons A to D; false leaves `code` as it was.
bool ParseHiddenCode(const std::string& text, std::array<int32_t, 8>& code);

}  // namespace app
