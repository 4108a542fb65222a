#include "app/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "coin-carnival");
    return ParseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Options, HeadlessRunsTakeTheirSettings) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--autoplay", "--seconds", "600", "--seed", "42", "--events", "ev.jsonl",
                       "--data", "saves"}, o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_DOUBLE_EQ(o.seconds, 600.0);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.eventsPath, "ev.jsonl");
    EXPECT_EQ(o.dataDirectory, "saves");
}

TEST(Options, WindowAndScreenshotSettings) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--window", "720x1280", "--screenshot", "out.png", "--frames", "30", "--mute"}, o, error));
    EXPECT_EQ(o.window, glm::ivec2(720, 1280));
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.mute);
}

TEST(Options, TheWindowedGameOpensOnTheTitleInTheChosenLanguage) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.scene, "Title");
    EXPECT_EQ(o.language, "");  // the device's
    ASSERT_TRUE(Parse({"--lang", "ja"}, o, error)) << error;
    EXPECT_EQ(o.language, "ja");
}

TEST(Options, BadInputIsRefusedWithAReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--seconds"}, {"--seconds", "-3"}, {"--seconds", "ten"}, {"--seed", "12abc"}, {"--frames", "0"},
        {"--window", "big"}, {"--window", "0x100"}, {"--wat"}, {"--data"}, {"--data", ""},
        {"--lang"}, {"--lang", "fr"}, {"--lang", "ja;x"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace app

#include "app/build_settings.hpp"

namespace app {
namespace {

TEST(BuildSettings, TheHiddenCodeIsEightPressesOfTheFourButtons) {
    std::array<int32_t, 8> code{};
    ASSERT_TRUE(ParseHiddenCode("20311302", code));
    EXPECT_EQ(code, (std::array<int32_t, 8>{2, 0, 3, 1, 1, 3, 0, 2}));
    for (const char* bad : {"", "2031130", "203113020", "20311304", "2031130x"}) {
        std::array<int32_t, 8> kept = code;
        EXPECT_FALSE(ParseHiddenCode(bad, kept)) << bad;
        EXPECT_EQ(kept, code) << bad;
    }
    // The build's own settings come out whole.
    const game::GameSettings settings = BuildSettings();
    EXPECT_EQ(settings.siteUrl.rfind("https://", 0), 0u);
    for (int32_t press : settings.hiddenCode) EXPECT_TRUE(press >= 0 && press <= 3);
}

}  // namespace
}  // namespace app
