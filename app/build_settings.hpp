#pragma once
// The game's settings as this build was configured (CMake cache entries CC_SITE_URL,
// CC_PRIVACY_URL, CC_AD_UNIT_ID and CC_AD_APP_ID), so a deployment sets its own addresses and
// advert ids without touching the code.
#include "game/state/game_settings.hpp"

namespace app {

game::GameSettings BuildSettings();

}  // namespace app
