// SIGINT and SIGTERM during a headless run: the run ends tidily, its output whole, with the
// status a shell expects of a process the signal ended.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/test_dir.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Each case runs the game in its own child process and checks the exit, the printed output and the
// event log in turn.
TEST(StopSignal, AHeadlessRunStopsTidilyWithTheConventionalStatus) {
    const fs::path dir = ::test::FreshTestDir("stop_signal");
    fs::create_directories(dir);
    struct Case {
        const char* name;
        int signal;
        int status;
    };
    // The expected status is 128 plus the signal number: SIGINT is 2, giving 130, and SIGTERM is
    // 15, giving 143.
    for (const Case& c : {Case{"SIGINT", SIGINT, 130}, Case{"SIGTERM", SIGTERM, 143}}) {
        SCOPED_TRACE(c.name);
        const std::string events = (dir / (std::string(c.name) + ".jsonl")).string();
        test::ChildProcess run(CC_GAME_EXECUTABLE,
                               {"--headless", "--autoplay", "--seconds", "100000", "--seed", "5", "--events", events},
                               (dir / c.name).string());
        ASSERT_TRUE(run.Started());
        // Until the run is well under way: the autoplay's coins are being logged.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The event log is polled every 20 ms until it holds 6000 bytes, so the signal lands in
        // the middle of steady logging. Passing the deadline only ends the wait, and the size
        // check after the exit judges the log.
        while (test::ChildProcess::Read(events).size() < 6000 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        run.Signal(c.signal);
        const test::ChildProcess::Exit exit = run.Wait();
        // A handler that restores the default action and raises the signal again would fail here,
        // although a shell would show the same status for it.
        EXPECT_EQ(exit.signal, 0) << "ended by the signal instead of by itself";
        EXPECT_EQ(exit.code, c.status) << run.Errors();

        const std::string output = run.Output();
        EXPECT_NE(output.find("stopped early"), std::string::npos) << output;
        EXPECT_NE(output.find("physics step"), std::string::npos) << "the summary is printed whole: " << output;
        const std::string log = test::ChildProcess::Read(events);
        ASSERT_GT(log.size(), 6000u);
        EXPECT_EQ(log.back(), '\n') << "the last line is whole";
        std::istringstream lines(log);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            // An empty line has no first or last character, so it must end the test before the two
            // reads below.
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.front(), '{') << line;
            EXPECT_EQ(line.back(), '}') << line;
        }
        EXPECT_GT(count, 50);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
