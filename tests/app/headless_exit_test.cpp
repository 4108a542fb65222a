// The headless run as a script runs it: what it prints, what it writes and how it exits when the
// output it was asked for cannot be written.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/test_dir.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder that exists before its first line and is removed afterwards,
// even when an ASSERT ends the test early.
class HeadlessExitTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, remove_all reports a file system failure there instead of
        // throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    std::string Stem(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_ = ::test::FreshTestDir("headless_exit");
};

TEST_F(HeadlessExitTest, EventsThatCannotBeWrittenFailTheRunWithTheReason) {
    struct Case {
        const char* what;
        std::string events;
        const char* reason;
    };
    // The rows fail at different moments: a path inside a folder that does not exist cannot be
    // opened, while /dev/full on Linux opens normally and refuses the bytes written to it with
    // ENOSPC. A run that checked only the opening would pass the first row and miss the second.
    const std::vector<Case> cases = {
        {"a missing folder", (dir_ / "missing" / "events.jsonl").string(), "No such file"},
        {"a full disk", "/dev/full", "No space left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ChildProcess run(CC_GAME_EXECUTABLE, {"--headless", "--autoplay", "--seconds", "2", "--seed", "3", "--events", c.events},
                               Stem("run"));
        ASSERT_TRUE(run.Started());
        const test::ChildProcess::Exit exit = run.Wait();
        EXPECT_EQ(exit.code, 1);
        const std::string errors = run.Errors();
        EXPECT_NE(errors.find(c.events), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    }
}

TEST_F(HeadlessExitTest, AWholeRunExitsCleanWithItsSummaryAndEvents) {
    const std::string events = (dir_ / "events.jsonl").string();
    test::ChildProcess run(CC_GAME_EXECUTABLE, {"--headless", "--autoplay", "--seconds", "2", "--seed", "3", "--events", events},
                           Stem("run"));
    ASSERT_TRUE(run.Started());
    // The arguments are those of the failing runs except for an events path that can be written,
    // so the different exit code comes down to that file.
    EXPECT_EQ(run.Wait().code, 0) << run.Errors();
    EXPECT_NE(run.Output().find("2.0 s of game time"), std::string::npos) << run.Output();
    EXPECT_FALSE(test::ChildProcess::Read(events).empty());
}

}  // namespace
}  // namespace app
