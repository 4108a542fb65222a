// The event log's line format, and that it is silent when nobody opened it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "game/state/event_log.hpp"

namespace game {
namespace {

TEST(EventLogTest, LinesCarryStepTimeTypeAndFields) {
    std::vector<std::string> lines;
    eng::Clock clock;
    // Step 150 must come out as time 3, so a step counts as 0.02 s.
    clock.step = 150;
    EventLog::OpenSink([&lines](const std::string& l) { lines.push_back(l); });
    EventLog::AttachClock(&clock);
    // The fields must appear in the order of these calls, and the quotes inside the text must come
    // out escaped.
    EventLog::Record("coin.lost").Str("where", "left \"corner\"").Int("n", -3).Num("x", 0.5).Bool("ok", true);
    EventLog::Record("jackpot.end");
    // The clock is a local of this test, so it is detached before it goes out of scope; later
    // tests then log without one.
    EventLog::AttachClock(nullptr);
    EventLog::Close();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "{\"step\":150,\"time\":3,\"type\":\"coin.lost\",\"where\":\"left \\\"corner\\\"\",\"n\":-3,\"x\":0.5,"
              "\"ok\":true}");
    EXPECT_EQ(lines[1], "{\"step\":150,\"time\":3,\"type\":\"jackpot.end\"}");
}

TEST(EventLogTest, ClosedLogWritesNothing) {
    std::vector<std::string> lines;
    EventLog::OpenSink([&lines](const std::string& l) { lines.push_back(l); });
    // Closing before the record is the point: a line that still got through would land in `lines`.
    EventLog::Close();
    EXPECT_FALSE(EventLog::IsOpen());
    EventLog::Record("coin.dropped").Num("x", 1.0);
    EXPECT_TRUE(lines.empty());
}

TEST(EventLogTest, FileGetsOneObjectPerLine) {
    const std::string path = ::testing::TempDir() + "events_test.jsonl";
    ASSERT_TRUE(EventLog::OpenFile(path));
    EventLog::Record("a").Int("v", 1);
    // 0.0 / 0.0 is NaN, which JSON cannot write as a number, so null is expected.
    EventLog::Record("b").Num("nan", 0.0 / 0.0);
    EventLog::Close();
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[256];
    std::string text;
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    // With no clock attached, step and time both read 0.
    EXPECT_EQ(text, "{\"step\":0,\"time\":0,\"type\":\"a\",\"v\":1}\n{\"step\":0,\"time\":0,\"type\":\"b\",\"nan\":null}\n");
}

}  // namespace
}  // namespace game
