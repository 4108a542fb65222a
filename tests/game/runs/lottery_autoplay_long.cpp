// Half an hour of seeded autoplay on the real table, lotteries and all: every lottery the run queues
// is played to its end, the queue stays short, the special mode is entered and left, and the coin
// ledger balances to the coin.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/runs/headless_run.hpp"

namespace game {
namespace {

// The value of a field of an event line, as written ("kind":"bingo" gives bingo, "queue":2 gives 2).
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return {};
    size_t from = at + key.size();
    const bool quoted = line[from] == '"';
    if (quoted) ++from;
    const size_t to = line.find_first_of(quoted ? "\"" : ",}", from);
    return line.substr(from, to - from);
}

TEST(LotteryAutoplay, HalfAnHourPlaysEveryQueuedLotteryToItsEndWithABalancedLedger) {
    const std::filesystem::path events =
        std::filesystem::temp_directory_path() / ("cc_lottery_autoplay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    HeadlessOptions options;
    options.seconds = 1800.0;
    options.seed = 3;  // a run whose slot draws a seven: the special mode comes and goes
    options.autoplay = true;
    options.eventsPath = events.string();
    std::FILE* quiet = std::tmpfile();
    const HeadlessResult result = RunHeadless(options, quiet);
    std::fclose(quiet);
    EXPECT_TRUE(result.balanced);

    std::map<std::string, int> started, ended;
    int longestQueue = 0, specialEntered = 0, specialLeft = 0, taps = 0;
    bool running = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const std::string type = Field(line, "type");
        if (type == "lottery.start") {
            EXPECT_FALSE(running) << "one lottery at a time: " << line;
            running = true;
            ++started[Field(line, "kind")];
            longestQueue = std::max(longestQueue, std::stoi(Field(line, "queue")));
        } else if (type == "lottery.end") {
            running = false;
            ++ended[Field(line, "kind")];
        } else if (type == "slot.outcome" && Field(line, "outcome") == "7") {
            ++specialEntered;
        } else if (type == "continue.end" && Field(line, "slotMode") != "2") {
            ++specialLeft;
        } else if (type == "godhands.tap") {
            ++taps;
        }
    }
    std::filesystem::remove(events);
    // Fallen field balls and the goal bonus queue bingo and big chances in every half hour; each
    // lottery started ends, but for the run's last, which may still be playing when time is up.
    EXPECT_GT(started["bingo"], 0);
    EXPECT_GT(started["big"], 0);
    int startedAll = 0, endedAll = 0;
    for (const auto& [kind, n] : started) {
        EXPECT_GE(ended[kind], n - 1) << kind;
        startedAll += n;
        endedAll += ended[kind];
    }
    EXPECT_GE(endedAll, startedAll - 1);
    EXPECT_LE(longestQueue, 8) << "the queue is worked off, not left to grow";
    EXPECT_GT(specialEntered, 0);
    EXPECT_GT(specialLeft, 0);
    EXPECT_GT(taps, 0) << "the finger flicked lottery balls";
}

}  // namespace
}  // namespace game
