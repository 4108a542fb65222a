// The tally's refills: an empty balance comes back through a refill before a drop, or through the
// autosave's refill before a credit, and either way the wallet must count it once.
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

TEST(RunTally, AnEmptyBalanceRefilledBeforeADropOrACreditIsOneRefill) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        int64_t refills;
    };
    const std::vector<Case> cases = {
        {"the last coin dropped, then a drop after the refill",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Event("coin.dropped", 3, 99)}, 1},
        {"the last coin dropped, the autosave refilled, then a credit",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Event("coin.credited", 3, 101)}, 1},
        {"the last coin dropped, then a credit onto nothing",
         {Event("coin.dropped", 1, 1), Event("coin.dropped", 2, 0), Event("coin.credited", 3, 1)}, 0},
        {"never empty", {Event("coin.dropped", 1, 5), Event("coin.credited", 2, 6), Event("coin.dropped", 3, 5)}, 0},
    };
    for (const Case& c : cases) {
        RunTallier tallier;
        for (const std::string& line : c.events) ASSERT_TRUE(tallier.Add(line)) << line;
        const RunTally t = tallier.Finish();
        EXPECT_EQ(t.refills, c.refills) << c.name;
        // The wallet: what the balance started at, less the drops, plus the credits and refills.
        EXPECT_EQ(t.startBalance - t.dropped + t.credited + 100 * t.refills, t.finalBalance) << c.name;
    }
}

}  // namespace
}  // namespace game::lab
