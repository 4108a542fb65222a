// A screenshot that cannot be written is a failed run with the reason, never a quiet success.
// It draws off screen, as a screenshot may, so no window opens on a developer's desktop; where the
// machine has no GL driver that works off screen there is nothing to write, and the test is skipped.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/test_dir.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotExit, APictureThatCannotBeWrittenFailsTheRunWithTheReason) {
    const fs::path dir = ::test::FreshTestDir("screenshot_exit");
    fs::create_directories(dir);
    // The GL driver leaves allocations behind at exit that are not the game's; under the leak
    // checker they would turn every run's status into the checker's.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    auto shoot = [&dir](const std::string& file, const char* stem) {
        return test::ChildProcess(CC_GAME_EXECUTABLE, {"--screenshot", file, "--frames", "2", "--seed", "1", "--window", "90x160"},
                                  (dir / stem).string(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    };
    {
        test::ChildProcess good = shoot((dir / "shot.png").string(), "good");
        ASSERT_TRUE(good.Started());
        const int code = good.Wait().code;
        if (code != 0 && good.Errors().find("cannot open a window") != std::string::npos)
            GTEST_SKIP() << "this machine cannot draw: " << good.Errors();
        ASSERT_EQ(code, 0) << good.Errors();
        EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
    }
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a missing folder", (dir / "missing" / "shot.png").string(), "No such file"},
        {"a folder in its place", dir.string(), "Is a directory"},
        {"a full disk", "/dev/full", "No space left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ChildProcess run = shoot(c.file, "bad");
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait().code, 1);
        const std::string errors = run.Errors();
        EXPECT_NE(errors.find("the screenshot is not written"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.file), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
