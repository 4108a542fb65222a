// The outcome draw: its exact odds in every mode and branch, checked against a large seeded
// sample, and the boundaries of the rules.
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/attractions/slot_outcome.hpp"

namespace game {
namespace {

using Odds = std::array<double, SlotOutcomes::SLOT_MAX + 1>;

// The table's outcome counts over its range of a, written out from the rule tables rather than
// from the functions under test.
struct TableRow {
    // Index into Odds as well as the value the table functions return, so it must stay between 0
    // and SLOT_MAX.
    int32_t outcome;
    // How many values of a give this outcome in each table. The normal column sums to 110, for a
    // from -10 to 99; the fever and special columns sum to 100, for a from 0 to 99. Changing one
    // count means moving another by the same amount, or the odds no longer total 1.
    int normal, fever, special;
};
constexpr TableRow kTableCounts[] = {
    {1, 1, 2, 31}, {2, 32, 31, 20}, {3, 1, 2, 20}, {4, 20, 20, 10}, {5, 1, 1, 10},
    {6, 40, 20, 7}, {7, 0, 0, 0},   {8, 15, 23, 1}, {9, 0, 1, 1},
};

// The exact distribution, built branch by branch from the rules.
Odds ExactOdds(const SlotDrawState& s) {
    // Starts at zero and is added to, because one outcome can collect probability from several
    // branches, such as 10 from both ball chances in mode 2.
    Odds odds{};
    // The order of these early returns is itself a rule: a forced seven beats a forced fever, and
    // neither leaves room for the ball chance.
    if (s.slotMode != 2 && s.forceSeven) {
        odds[7] = 1.0;
        return odds;
    }
    if (s.slotMode == 0 && s.forceFever) {
        odds[1] = 1.0;
        return odds;
    }
    // The probability not yet handed out. Each branch takes its share of it and shrinks it, so the
    // parts still total 1.
    double rest = 1.0;
    const double ball = s.fieldBall <= 0 ? 1.0 / 3.0 : (s.fieldBall <= 2 ? 1.0 / 40.0 : 0.0);
    odds[10] += rest * ball;
    rest *= 1.0 - ball;
    // The low balance rule comes after the ball chance, so it shares only what is left. With coin
    // 126 and no balls, outcome 10 keeps 1/3 and 1, 3, 5 and 9 get 1/6 each.
    if (s.coin <= 126 && s.slotMode == 0) {
        for (int w : {1, 3, 5, 9}) odds[w] += rest / 4.0;
        return odds;
    }
    // Splits a missed table draw into one seven in 500 and otherwise outcome 0. Mode 2 does not
    // use it, so its odds of a seven stay zero.
    auto seven = [&](double p) {
        odds[7] += p / 500.0;
        odds[0] += p * 499.0 / 500.0;
    };
    switch (s.slotMode) {
        case 2: {
            // A second ball chance that only this mode has. With no balls, outcome 10 totals 1/3 +
            // 2/3 * 1/6 = 4/9, and 5/9 goes on to the miss and the table.
            if (s.fieldBall <= 1) {
                odds[10] += rest / 6.0;
                rest *= 5.0 / 6.0;
            }
            odds[0] += rest * 3.0 / 10.0;
            for (const TableRow& row : kTableCounts) odds[row.outcome] += rest * 7.0 / 10.0 * row.special / 100.0;
            break;
        }
        case 1:
            for (const TableRow& row : kTableCounts) odds[row.outcome] += rest * 7.0 / 10.0 * row.fever / 100.0;
            seven(rest * 3.0 / 10.0);
            break;
        case 0:
            // Only one draw in 13 reaches the table here. With three balls and enough coins a
            // plain miss has odds 12/13 * 499/500, about 0.921.
            for (const TableRow& row : kTableCounts) odds[row.outcome] += rest / 13.0 * row.normal / 110.0;
            seven(rest * 12.0 / 13.0);
            break;
        default: odds[0] = 1.0; break;
    }
    return odds;
}

std::string Describe(const SlotDrawState& s) {
    return "mode " + std::to_string(s.slotMode) + ", balls " + std::to_string(s.fieldBall) + ", coin " +
           std::to_string(s.coin) + (s.forceSeven ? ", forceSeven" : "") + (s.forceFever ? ", forceFever" : "");
}

TEST(SlotOutcomeTest, TablesCoverTheirRangesWithTheRuleCounts) {
    Odds normal{}, fever{}, special{};
    // The normal table's range starts below zero, so it is walked separately from the other two.
    for (int a = -10; a < 100; ++a) normal[static_cast<size_t>(NormalTable(a))] += 1;
    for (int a = 0; a < 100; ++a) {
        fever[static_cast<size_t>(FeverTable(a))] += 1;
        special[static_cast<size_t>(SpecialTable(a))] += 1;
    }
    for (const TableRow& row : kTableCounts) {
        EXPECT_EQ(normal[static_cast<size_t>(row.outcome)], row.normal) << "normal, outcome " << row.outcome;
        EXPECT_EQ(fever[static_cast<size_t>(row.outcome)], row.fever) << "fever, outcome " << row.outcome;
        EXPECT_EQ(special[static_cast<size_t>(row.outcome)], row.special) << "special, outcome " << row.outcome;
    }
    // The edges where a neighbouring range begins.
    EXPECT_EQ(NormalTable(99), 2);
    EXPECT_EQ(NormalTable(-10), 2);
    EXPECT_EQ(NormalTable(20), 2);
    EXPECT_EQ(NormalTable(21), 4);
    EXPECT_EQ(NormalTable(95), 8);
    EXPECT_EQ(FeverTable(93), 8);
    EXPECT_EQ(FeverTable(94), 1);
    EXPECT_EQ(SpecialTable(97), 6);
    EXPECT_EQ(SpecialTable(98), 8);
}

// Every mode, every ball branch (including the special mode's own limit of one ball), both sides
// of the low balance and each one-shot flag: a seeded sample of each against the exact odds.
TEST(SlotOutcomeTest, SampleMatchesTheExactOddsInEveryBranch) {
    constexpr int kDraws = 300000;
    eng::Random rng(20240611);
    int cases = 0;
    for (int32_t mode : {0, 1, 2}) {
        for (int32_t balls : {-1, 0, 1, 2, 3, 7}) {
            for (int32_t coin : {126, 127}) {
                // 0 sets no flag, 1 the seven, 2 the fever. Both flags together are covered by the
                // one-shot flag test.
                for (int flags = 0; flags < 3; ++flags) {
                    SlotDrawState start;
                    start.slotMode = mode;
                    start.fieldBall = balls;
                    start.coin = coin;
                    start.forceSeven = flags == 1;
                    start.forceFever = flags == 2;
                    const Odds exact = ExactOdds(start);
                    double total = 0.0;
                    for (double p : exact) total += p;
                    // Checks the expected odds themselves first, so a slip in ExactOdds is not
                    // mistaken for a wrong draw.
                    ASSERT_NEAR(total, 1.0, 1e-12) << Describe(start);

                    std::array<int, SlotOutcomes::SLOT_MAX + 1> counts{};
                    for (int i = 0; i < kDraws; ++i) {
                        // A fresh copy for each draw, because a draw clears the flag it uses and
                        // the next one would then run unforced.
                        SlotDrawState s = start;
                        const int32_t win = GetRandomSlot(s, rng);
                        ASSERT_GE(win, 0);
                        ASSERT_LE(win, SlotOutcomes::SLOT_MAX);
                        ++counts[static_cast<size_t>(win)];
                    }
                    for (size_t w = 0; w < exact.size(); ++w) {
                        const double p = exact[w];
                        // An impossible outcome must not turn up even once; a tolerance would hide
                        // a rare leak from another branch.
                        if (p == 0.0) {
                            EXPECT_EQ(counts[w], 0) << Describe(start) << ", outcome " << w;
                            continue;
                        }
                        // Standard deviation of a sampled share. For p = 1/3 it is about 0.00086,
                        // so the allowed error is about 0.0043. For a forced outcome p is 1 and
                        // sigma 0, which leaves only the 1e-9.
                        const double sigma = std::sqrt(p * (1.0 - p) / kDraws);
                        EXPECT_NEAR(static_cast<double>(counts[w]) / kDraws, p, 5.0 * sigma + 1e-9)
                            << Describe(start) << ", outcome " << w;
                    }
                    ++cases;
                }
            }
        }
    }
    // 3 modes * 6 ball counts * 2 balances * 3 flag settings.
    EXPECT_EQ(cases, 108);
}

TEST(SlotOutcomeTest, OneShotFlagsAreConsumedOnlyByTheDrawThatUsesThem) {
    struct Case {
        int32_t mode;
        bool seven, fever;
        int32_t expected;  // -1: drawn normally
        bool sevenAfter, feverAfter;
    };
    const Case cases[] = {
        {0, true, false, 7, false, false},
        {1, true, false, 7, false, false},
        {2, true, false, -1, true, false},   // waits for the special mode to end
        {0, false, true, 1, false, false},
        {1, false, true, -1, false, true},   // waits for the normal mode
        {2, false, true, -1, false, true},
        {0, true, true, 7, false, true},     // the seven goes first; the fever stays armed
    };
    eng::Random rng(3);
    for (const Case& c : cases) {
        SlotDrawState s;
        s.slotMode = c.mode;
        s.forceSeven = c.seven;
        s.forceFever = c.fever;
        // Five balls and a large balance switch off the ball chance and the low balance rule, so
        // only the flags can force a result.
        s.fieldBall = 5;
        s.coin = 10000;
        const int32_t win = GetRandomSlot(s, rng);
        if (c.expected >= 0) {
            EXPECT_EQ(win, c.expected) << "mode " << c.mode;
        }
        EXPECT_EQ(s.forceSeven, c.sevenAfter) << "mode " << c.mode;
        EXPECT_EQ(s.forceFever, c.feverAfter) << "mode " << c.mode;
    }
}

TEST(SlotOutcomeTest, LowBalanceRuleStopsAt126) {
    eng::Random rng(9);
    for (int i = 0; i < 2000; ++i) {
        SlotDrawState poor;
        poor.coin = 126;
        // Three balls bring the ball chance to zero; with fewer, outcome 10 could also appear.
        poor.fieldBall = 3;
        const int32_t win = GetRandomSlot(poor, rng);
        EXPECT_TRUE(win == 1 || win == 3 || win == 5 || win == 9) << win;
    }
    // One coin more and the normal mode mostly misses.
    int misses = 0;
    for (int i = 0; i < 2000; ++i) {
        SlotDrawState s;
        s.coin = 127;
        s.fieldBall = 3;
        misses += GetRandomSlot(s, rng) == 0;
    }
    // About 1842 misses are expected, with a standard deviation near 12, so 1700 leaves a wide
    // margin.
    EXPECT_GT(misses, 1700);
}

}  // namespace
}  // namespace game
