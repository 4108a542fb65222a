// The event log's line format, and that it is silent when nobody opened it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "game/state/event_log.hpp"

namespace game {
namespace {

// The sink collects whole lines in memory, so the comparisons pin field order, escaping and number
// format exactly.
TEST(EventLogTest, LinesCarryStepTimeTypeAndFields) {
    EventLog log;
    std::vector<std::string> lines;
    eng::Clock clock;
    // With step 150 the expected time is 3, which works out to 0.02 per step.
    clock.step = 150;
    log.OpenSink([&lines](const std::string& l) { lines.push_back(l); });
    log.AttachClock(&clock);
    log.Record("coin.lost").Str("where", "left \"corner\"").Int("n", -3).Num("x", 0.5).Bool("ok", true);
    // A record with no chained fields must still come out as a complete, closed object.
    log.Record("jackpot.end");
    // The clock is declared after the log and so destroyed first; detaching it keeps the log from
    // holding a dangling pointer.
    log.AttachClock(nullptr);
    log.Close();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "{\"step\":150,\"time\":3,\"type\":\"coin.lost\",\"where\":\"left \\\"corner\\\"\",\"n\":-3,\"x\":0.5,"
              "\"ok\":true}");
    EXPECT_EQ(lines[1], "{\"step\":150,\"time\":3,\"type\":\"jackpot.end\"}");
}

TEST(EventLogTest, ClosedLogWritesNothing) {
    EventLog log;
    std::vector<std::string> lines;
    log.OpenSink([&lines](const std::string& l) { lines.push_back(l); });
    log.Close();
    EXPECT_FALSE(log.IsOpen());
    log.Record("coin.dropped").Num("x", 1.0);
    EXPECT_TRUE(lines.empty());
}

TEST(EventLogTest, FileGetsOneObjectPerLine) {
    EventLog log;
    const std::string path = ::testing::TempDir() + "events_test.jsonl";
    ASSERT_TRUE(log.OpenFile(path));
    log.Record("a").Int("v", 1);
    // 0.0 / 0.0 gives NaN, which JSON cannot express as a number, so null is expected.
    log.Record("b").Num("nan", 0.0 / 0.0);
    // Closing comes before reading, so that both lines are in the file.
    log.Close();
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[256];
    std::string text;
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    EXPECT_EQ(text, "{\"step\":0,\"time\":0,\"type\":\"a\",\"v\":1}\n{\"step\":0,\"time\":0,\"type\":\"b\",\"nan\":null}\n");
}

}  // namespace
}  // namespace game
