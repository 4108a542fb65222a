// The headless game with a data folder: closed mid-play and opened again, it carries on with the
// same table and balance; stopped early from outside, it still ends tidily and saves. And its
// length: as many frames as the seconds asked for, and nothing held in proportion to them.
#include "game/runs/headless_run.hpp"

#include <chrono>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"
#include "game/state/save_storage.hpp"
#include "support/memory_cap.hpp"
#include "support/test_dir.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The run's printed summary.
std::string RunAndRead(const HeadlessOptions& options, HeadlessResult* result = nullptr) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    const HeadlessResult r = RunHeadless(options, out);
    std::fclose(out);
    std::string summary(text, size);
    std::free(text);
    if (result) *result = r;
    return summary;
}

TEST(HeadlessRunTest, ClosedMidPlayAndOpenedAgainTheTableAndBalanceAreWhereTheyWere) {
    const fs::path dir = test::FreshTestDir("headless_saves");
    HeadlessOptions options;
    options.seconds = 3.0;
    options.autoplay = true;
    options.seed = 5;
    options.dataDirectory = dir.string();
    HeadlessResult first;
    const std::string firstRun = RunAndRead(options, &first);
    EXPECT_NE(firstRun.find("initial 240"), std::string::npos) << firstRun;
    EXPECT_NE(firstRun.find("restore 0"), std::string::npos) << firstRun;
    ASSERT_TRUE(fs::exists(dir / "Field.dat"));

    const save::SaveStorage storage(dir);
    const save::FieldRead table = save::DecodeField(storage.Read("/Field.dat").bytes);
    size_t restorable = 0;
    for (const save::SavedCoin& c : table.data.coins) restorable += save::IsRestorableCoin(c) ? 1 : 0;
    const save::SubRead sub = save::DecodeSub(storage.Read("/SubData.dat").bytes);
    EXPECT_EQ(sub.data.coin, first.balance);

    options.seconds = 0.1;
    options.autoplay = false;  // no finger: nothing is spent, so the balance can only grow
    HeadlessResult second;
    const std::string secondRun = RunAndRead(options, &second);
    EXPECT_NE(secondRun.find("initial 0"), std::string::npos) << secondRun;
    EXPECT_NE(secondRun.find("restore " + std::to_string(restorable)), std::string::npos) << secondRun;
    EXPECT_TRUE(second.balanced);
    EXPECT_GE(second.balance, first.balance);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(HeadlessRunTest, AStoppedRunEndsTidilyAndSaves) {
    const fs::path dir = test::FreshTestDir("headless_stop");
    std::atomic<bool> stop{false};
    HeadlessOptions options;
    options.seconds = 1000.0;  // minutes of work: only the stop ends it in time
    options.dataDirectory = dir.string();
    options.stopRequested = &stop;
    // What a SIGTERM handler does: set the flag, which the run polls once a frame.
    std::thread signaller([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stop = true;
    });
    HeadlessResult result;
    RunAndRead(options, &result);
    signaller.join();
    EXPECT_GT(result.steps, 0u);
    EXPECT_LT(result.steps, 50000u);
    EXPECT_TRUE(fs::exists(dir / "Field.dat"));
    EXPECT_TRUE(fs::exists(dir / "SubData.dat"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(HeadlessRunTest, RunsTheFramesThatCoverTheSecondsAskedFor) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    for (const Case& c : {Case{1.0, 60}, Case{10.0, 600}, Case{0.3, 18}, Case{2.5, 150}, Case{1.0 / 60.0, 1},
                          Case{0.001, 1}, Case{1e7, 600000000}})
        EXPECT_EQ(FramesFor(c.seconds), c.frames) << c.seconds;
}

TEST(HeadlessRunTest, WholeSecondsMakeWholeStepCounts) {
    std::FILE* quiet = std::fopen("/dev/null", "w");
    ASSERT_NE(quiet, nullptr);
    for (double seconds : {1.0, 2.5}) {
        HeadlessOptions options;
        options.seconds = seconds;
        options.initialCoins = 0;
        const HeadlessResult result = RunHeadless(options, quiet);
        EXPECT_EQ(result.steps, static_cast<uint64_t>(seconds * 50.0 + 0.5)) << seconds;
        EXPECT_TRUE(result.outputError.empty());
    }
    std::fclose(quiet);
}

// A run asked to last months, stopped after a moment, within a small address space: nothing
// is set aside up front for the length asked.
TEST(HeadlessRunTest, ALongRunAsksForNoMemoryInProportionToItsLength) {
    if (!::test::kCanCapMemory) GTEST_SKIP() << "address space cannot be capped under the sanitizers";
    EXPECT_EXIT(::test::RunWithMemoryCap(size_t{512} << 20,
                                         [] {
                                             std::FILE* quiet = std::fopen("/dev/null", "w");
                                             std::atomic<bool> stop{false};
                                             HeadlessOptions options;
                                             options.seconds = 1e7;
                                             options.initialCoins = 0;
                                             options.stopRequested = &stop;
                                             std::thread stopper([&stop] {
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                                 stop = true;
                                             });
                                             const HeadlessResult result = RunHeadless(options, quiet);
                                             stopper.join();
                                             return result.interrupted && result.steps > 0;
                                         }),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
