// Without a display the game says it cannot open a window instead of running where nobody sees
// it; a screenshot, which nobody needs to see drawn, still needs no display.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/test_dir.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(NoDisplay, TheGameInAWindowIsRefusedWithAReason) {
    const fs::path dir = ::test::FreshTestDir("no_display");
    fs::create_directories(dir);
    test::ChildProcess run(CC_GAME_EXECUTABLE, {"--window", "200x300", "--seed", "1"}, (dir / "window").string(),
                           kNoDisplay);
    ASSERT_TRUE(run.Started());
    const test::ChildProcess::Exit exit = run.Wait();
    EXPECT_EQ(exit.code, 1) << run.Errors();
    EXPECT_NE(run.Errors().find("cannot open a window: no display"), std::string::npos) << run.Errors();
    EXPECT_EQ(run.Output().find("first frame drawn"), std::string::npos);
    fs::remove_all(dir);
}

TEST(NoDisplay, AScreenshotIsNotRefusedForWantOfOne) {
    const fs::path dir = ::test::FreshTestDir("no_display");
    fs::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    test::ChildProcess run(CC_GAME_EXECUTABLE, {"--screenshot", shot, "--frames", "2", "--seed", "1"},
                           (dir / "shot").string(), kNoDisplay);
    ASSERT_TRUE(run.Started());
    const test::ChildProcess::Exit exit = run.Wait();
    EXPECT_EQ(run.Errors().find("no display"), std::string::npos) << run.Errors();
    // Whether the machine can draw off screen at all (an EGL driver) is the machine's affair.
    if (exit.code == 0) {
        EXPECT_TRUE(fs::is_regular_file(shot));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
