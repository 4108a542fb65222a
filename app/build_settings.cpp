#include "app/build_settings.hpp"

namespace app {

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
    return settings;
}

}  // namespace app
