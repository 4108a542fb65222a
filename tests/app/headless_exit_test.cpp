// The headless run as a script runs it: what it prints, what it writes and how it exits when the
// output it was asked for cannot be written.
#include <cstdio>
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

// A recording that cannot be written stops the run at the first write that failed (not after the
// whole run), with status 1 and the reason, as events that cannot be written do.
TEST_F(HeadlessExitTest, ARecordingThatCannotBeWrittenStopsTheRunWithTheReason) {
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a missing folder", (dir_ / "missing" / "run.rec").string(), "cannot write the recording"},
        {"a full disk", "/dev/full", "No space left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ChildProcess run(CC_GAME_EXECUTABLE, {"--headless", "--seconds", "3000", "--seed", "3", "--record", c.path},
                               Stem("record"));
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait().code, 1);
        EXPECT_NE(run.Errors().find(c.reason), std::string::npos) << run.Errors();
        EXPECT_EQ(run.Output().find("3000.0 s of game time"), std::string::npos) << "it played the whole run";
    }
}

// A replay checks the run against the recording's state digests, not only its clock: a header
// edited to another seed plays other coins and is caught where it parts (status 3); a file with an
// endless line is refused without reading it into memory.
TEST_F(HeadlessExitTest, AReplayThatPartsFromItsRecordingSaysWhereAndAnEndlessLineIsRefused) {
    const std::string recording = Stem("run.rec");
    {
        test::ChildProcess record(CC_GAME_EXECUTABLE, {"--headless", "--autoplay", "--seconds", "3", "--seed", "4", "--record", recording},
                                  Stem("record"));
        ASSERT_TRUE(record.Started());
        ASSERT_EQ(record.Wait().code, 0) << record.Errors();
    }
    {
        test::ChildProcess same(CC_GAME_EXECUTABLE, {"--headless", "--replay", recording}, Stem("same"));
        ASSERT_TRUE(same.Started());
        EXPECT_EQ(same.Wait().code, 0) << same.Errors();
    }
    std::string text = test::ChildProcess::Read(recording);
    const size_t seed = text.find("\"seed\":4");
    ASSERT_NE(seed, std::string::npos);
    text.replace(seed, 8, "\"seed\":5");
    const std::string edited = Stem("edited.rec");
    {
        std::FILE* f = std::fopen(edited.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    test::ChildProcess other(CC_GAME_EXECUTABLE, {"--headless", "--replay", edited}, Stem("other"));
    ASSERT_TRUE(other.Started());
    EXPECT_EQ(other.Wait().code, 3);
    EXPECT_NE(other.Errors().find("by frame 60"), std::string::npos) << other.Errors();

    test::ChildProcess endless(CC_GAME_EXECUTABLE, {"--headless", "--replay", "/dev/zero"}, Stem("endless"));
    ASSERT_TRUE(endless.Started());
    EXPECT_EQ(endless.Wait().code, 2);
    EXPECT_NE(endless.Errors().find("longer than"), std::string::npos) << endless.Errors();
}

// The saves made at quit are the run's last word on the player's progress: when they fail, the
// run fails, with the reason.
TEST_F(HeadlessExitTest, ASaveThatFailsAtQuitFailsTheRun) {
    const fs::path saves = dir_ / "saves";
    fs::create_directories(saves / "MainData.dat");  // nothing can be saved over a folder
    test::ChildProcess run(CC_GAME_EXECUTABLE, {"--headless", "--seconds", "1", "--seed", "3", "--data", saves.string()},
                           Stem("quit"));
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.Wait().code, 1);
    EXPECT_NE(run.Errors().find("could not be saved at quit"), std::string::npos) << run.Errors();
    EXPECT_NE(run.Errors().find("MainData.dat"), std::string::npos) << run.Errors();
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
