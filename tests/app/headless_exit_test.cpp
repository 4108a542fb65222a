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

class HeadlessExitTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override {
        std::error_code ec;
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
    EXPECT_EQ(run.Wait().code, 0) << run.Errors();
    EXPECT_NE(run.Output().find("2.0 s of game time"), std::string::npos) << run.Output();
    EXPECT_FALSE(test::ChildProcess::Read(events).empty());
}

// Every lottery machine's lab is the game's own command, writes its events, and fails as a
// headless run does when they cannot be written.
TEST_F(HeadlessExitTest, EveryMachineLabRunsFromTheGamesCommand) {
    struct Case {
        const char* machine;
        const char* countOption;
        const char* count;
        const char* prints;
    };
    const Case cases[] = {
        {"bingo", "--balls", "20", "bingo machine lab: 20 balls"},
        {"square", "--lotteries", "2", "square: 2 lotteries"},
        {"big", "--lotteries", "3", "big: 3 lotteries, 3 landed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        const std::string events = (dir_ / (std::string(c.machine) + ".jsonl")).string();
        test::ChildProcess run(CC_GAME_EXECUTABLE,
                               {"--headless", "--machine", c.machine, c.countOption, c.count, "--seed", "2", "--events", events},
                               Stem(c.machine));
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait().code, 0) << run.Errors();
        EXPECT_NE(run.Output().find(c.prints), std::string::npos) << run.Output();
        EXPECT_FALSE(test::ChildProcess::Read(events).empty());

        const std::string unwritable = (dir_ / "missing" / "events.jsonl").string();
        test::ChildProcess refused(CC_GAME_EXECUTABLE,
                                   {"--headless", "--machine", c.machine, c.countOption, c.count, "--events", unwritable},
                                   Stem(std::string(c.machine) + "_refused"));
        ASSERT_TRUE(refused.Started());
        EXPECT_EQ(refused.Wait().code, 1);
        EXPECT_NE(refused.Errors().find("No such file"), std::string::npos) << refused.Errors();
    }
}

}  // namespace
}  // namespace app
