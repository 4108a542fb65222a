// The language the pictures follow: the one chosen on the command line, else the device's.
#include "game/media/player_language.hpp"

#include <gtest/gtest.h>

#include "engine/platform/device.hpp"

namespace game {
namespace {

TEST(PlayerLanguage, AChosenLanguageBeatsTheDevicesAndOnlyJapaneseGetsTheJapanesePictures) {
    struct Case {
        const char* chosen;
        const char* deviceLocale;
        const char* language;
    };
    const Case cases[] = {
        {"", "ja_JP.UTF-8", "ja"}, {"", "en_GB.UTF-8", "en"}, {"", "C", "en"}, {"", "de_DE", "de"},
        {"en", "ja_JP.UTF-8", "en"}, {"ja", "en_US", "ja"},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.language = c.chosen;
        const eng::HeadlessDevice device(c.deviceLocale, ::testing::TempDir() + "cc_language_test");
        EXPECT_EQ(PlayerLanguage(settings, device), c.language) << c.chosen << " on " << c.deviceLocale;
    }
}

}  // namespace
}  // namespace game
