/*
 * Checks the small decisions made at the edge between the program and the system: language from a
 * locale, window size from text, which links may be opened, and where data is kept. The parsing
 * functions are run over tables of good and bad text. HeadlessDevice stands in for a real device:
 * it creates its data folder and records opened links instead of showing them, so the tests can
 * read both back.
 */
#include "engine/platform/device.hpp"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/window_size.hpp"

namespace {

// Letter case, region and encoding are dropped, and the locales that name no language, including
// the empty one, fall back to English.
TEST(LanguageFromLocale, TakesTheLanguagePart) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"en-US", "en"}, {"de", "de"}, {"FR_fr", "fr"},
        {"C", "en"},           {"", "en"},      {"POSIX", "en"}, {"C.UTF-8", "en"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(eng::LanguageFromLocale(locale), code) << locale;
}

TEST(HeadlessDevice, DataFolderFromArgumentOrEnvironmentIsCreated) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "cc_device_test";
    // Clears leftovers of an earlier run, so that finding the folders later proves this run
    // created them.
    std::filesystem::remove_all(base);

    eng::HeadlessDevice given("ja_JP", (base / "given").string());
    EXPECT_EQ(given.PreferredLanguage(), "ja");
    std::string dir = given.DataDirectory();
    // The trailing slash lets a caller append a file name directly.
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    ::setenv("CC_DATA_DIR", (base / "from_env").string().c_str(), 1);
    // Built without a folder argument, so the variable set above decides.
    eng::HeadlessDevice fromEnv;
    EXPECT_TRUE(std::filesystem::is_directory(fromEnv.DataDirectory()));
    EXPECT_NE(fromEnv.DataDirectory().find("from_env"), std::string::npos);
    ::unsetenv("CC_DATA_DIR");

    EXPECT_TRUE(fromEnv.OpenUrl("https://example.org/more"));
    EXPECT_EQ(fromEnv.OpenedUrls(), (std::vector<std::string>{"https://example.org/more"}));
    std::filesystem::remove_all(base);
}

TEST(ParseWindowSize, AcceptsWidthByHeightOnly) {
    EXPECT_EQ(eng::ParseWindowSize("540x960"), glm::ivec2(540, 960));
    EXPECT_EQ(eng::ParseWindowSize("1920X1080"), glm::ivec2(1920, 1080));
    // Both sides need plain positive digits within a limit, so a sign, a space, an exponent, a
    // zero or 99999 is refused.
    for (const char* bad : {"", "540", "x960", "540x", "0x960", "540x-9", "54 0x960", "99999x10", "1e3x10"})
        EXPECT_FALSE(eng::ParseWindowSize(bad)) << bad;
}

}  // namespace

namespace {

TEST(IsWebLink, OnlyPlainWebAddressesReachTheBrowser) {
    const std::pair<const char*, bool> cases[] = {
        {"https://coin-carnival.example/", true},
        {"HTTP://example.org/a?b=c&d=e#f", true},
        {"https://", false},                         // no address at all
        {"file:///etc/passwd", false},               // another scheme
        {"javascript:alert(1)", false},
        {"--help", false},                           // would be an option to the system's opener
        {"-https://example.org", false},
        {"https://example.org/a b", false},          // a space splits it
        {"https://example.org/\n--x", false},        // so does a line break
        {"https://example.org/\x7f", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(eng::IsWebLink(url), ok) << url;

    eng::HeadlessDevice device("en", (std::filesystem::temp_directory_path() / "cc_device_link_test").string());
    // A refused link must return false and also leave no trace in the list of opened ones.
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(device.OpenedUrls().empty());
}

}  // namespace
