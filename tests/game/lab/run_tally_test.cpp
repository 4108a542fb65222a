// The tally's refills come from the wallet's own "coin.refilled" events, wherever the refill
// happened (at a drop, at an autosave), and the balance arithmetic must close with them: a
// refill the tally missed or counted twice would show as coins appearing from nowhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lab/run_tally.hpp"

namespace game::lab {
namespace {

std::string Event(const char* type, double time, int balance) {
    return std::string("{\"time\":") + std::to_string(time) + ",\"type\":\"" + type + "\",\"balance\":" +
           std::to_string(balance) + "}";
}

std::string Refill(const char* where, double time) {
    return std::string("{\"time\":") + std::to_string(time) + ",\"type\":\"coin.refilled\",\"where\":\"" + where +
           "\",\"balance\":100}";
}

TEST(RunTally, RefillsAreTheWalletsRefillEvents) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        int64_t startBalance, refills;
    };
    const std::vector<Case> cases = {
        {"the last coin dropped, the drop refilled, then a drop",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Refill("drop", 2.1), Event("coin.dropped", 3, 99)},
         2, 1},
        {"the last coin dropped, the autosave refilled, then a credit",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Refill("autosave", 2.5),
          Event("coin.credited", 3, 101)},
         2, 1},
        {"the last coin dropped, then a credit onto nothing",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Event("coin.credited", 3, 1)}, 2, 0},
        // A jackpot's coins credited onto an empty balance look like a jump from 0; they are not a refill.
        {"an empty balance, then a rain of credits",
         {Event("coin.dropped", 1, 0), Event("coin.credited", 2, 1), Event("coin.credited", 2.1, 2),
          Event("coin.dropped", 3, 1)},
         1, 0},
        {"a first start: the refill before any coin moved is the start",
         {Refill("drop", 0.1), Event("coin.dropped", 0.3, 99), Event("coin.dropped", 0.6, 98)}, 100, 0},
        // Jumps in the balance could not tell this one: nothing moved after it.
        {"the run ends on an autosave's refill",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Refill("autosave", 2.5)}, 2, 1},
        {"never empty", {Event("coin.dropped", 1, 5), Event("coin.credited", 2, 6), Event("coin.dropped", 3, 5)}, 6, 0},
    };
    for (const Case& c : cases) {
        RunTallier tallier;
        for (const std::string& line : c.events) ASSERT_TRUE(tallier.Add(line)) << line;
        const RunTally t = tallier.Finish();
        EXPECT_EQ(t.refills, c.refills) << c.name;
        EXPECT_EQ(t.startBalance, c.startBalance) << c.name;
        // The wallet: what the balance started at, less the drops, plus the credits and refills.
        EXPECT_EQ(t.startBalance - t.dropped + t.credited + 100 * t.refills, t.finalBalance) << c.name;
    }
}

}  // namespace
}  // namespace game::lab
