// The lab's figures that a designer tunes the table against, from event lines to the result file
// a batch of runs is merged from: awards by source, the stretches between moments with the run's
// bounds, the field balls' journeys, the return per 5 minutes; and a result file that reads back to
// the same run, or is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lab/economy_targets.hpp"
#include "game/lab/run_result.hpp"
#include "game/lab/run_tally.hpp"

namespace game::lab {
namespace {

std::string Line(double time, const std::string& typeAndFields) {
    return "{\"time\":" + std::to_string(time) + ",\"type\":" + typeAndFields + "}";
}

// A short run with one award of every source, two lotteries, three balls (one by a build that gave
// no ids, one still on the table at the end) and drops and credits on both sides of minute 5.
RunTally SampleRun() {
    const std::vector<std::string> lines = {
        Line(1, "\"coin.dropped\",\"balance\":99"),
        Line(2, "\"ball.paid\",\"fieldBall\":1,\"ball\":7"),
        Line(3, "\"ball.paid\",\"fieldBall\":2"),
        Line(10, "\"slot.outcome\",\"outcome\":2,\"mode\":0,\"odds\":3,\"coins\":60"),
        Line(12, "\"slot.outcome\",\"outcome\":0,\"mode\":0,\"odds\":1,\"coins\":0"),
        Line(20, "\"goalbonus.prize\",\"prize\":1,\"panel\":0"),
        Line(25, "\"goalbonus.prize\",\"prize\":3,\"panel\":1"),
        Line(40, "\"ball.fell\",\"where\":\"left\",\"x\":2.7,\"ball\":7"),
        Line(41, "\"ball.fell\",\"where\":\"win\",\"x\":0.1"),
        Line(50, "\"lottery.start\",\"kind\":\"bingo\",\"queue\":1"),
        Line(66, "\"lottery.end\",\"kind\":\"bingo\",\"coins\":0,\"seconds\":16"),
        Line(70, "\"lottery.start\",\"kind\":\"square\",\"queue\":1"),
        Line(120, "\"lottery.end\",\"kind\":\"square\",\"coins\":250,\"seconds\":50"),
        Line(200, "\"jackpot.start\",\"amount\":1200,\"type\":0,\"owed\":0"),
        Line(290, "\"coin.credited\",\"balance\":100"),
        Line(310, "\"ball.paid\",\"fieldBall\":1,\"ball\":9"),
        Line(320, "\"coin.dropped\",\"balance\":99"),
        Line(330, "\"coin.credited\",\"balance\":100"),
        Line(400, "\"coin.credited\",\"balance\":101"),
    };
    RunTallier tallier;
    for (const std::string& l : lines) EXPECT_TRUE(tallier.Add(l)) << l;
    return tallier.Finish();
}

TEST(RunResult, AwardsStretchesBallsAndSlicesComeFromTheEvents) {
    const RunTally t = SampleRun();
    ASSERT_EQ(t.awards.size(), 4u);  // the draw that won nothing and the lottery prize are no awards
    EXPECT_EQ(t.awards[0].source, AwardSource::Slot);
    EXPECT_EQ(t.awards[0].coins, 60);
    EXPECT_EQ(t.awards[1].source, AwardSource::GoalBonus);
    EXPECT_EQ(t.awards[1].coins, 100);
    EXPECT_EQ(t.awards[2].source, AwardSource::SquareJpc);
    EXPECT_EQ(t.awards[3].source, AwardSource::Jackpot);
    EXPECT_EQ(t.lotteriesEnded.at("BINGO_CHANCE"), 1);
    EXPECT_EQ(t.lotteriesPaidNothing.at("BINGO_CHANCE"), 1);
    EXPECT_DOUBLE_EQ(t.frozenSeconds.at("SQUARE_JPC"), 50.0);

    // Wins of 100+ at 20, 120 and 200 in a run of 400 s: four stretches, the bounds included.
    EXPECT_EQ(t.StretchesBetween(t.MomentTimes(100, false)), (std::vector<double>{20, 100, 80, 200}));
    // With the lotteries and the smaller win: 10, 20, 50, 70, 120, 200.
    EXPECT_EQ(t.StretchesBetween(t.MomentTimes(10, true)), (std::vector<double>{10, 10, 30, 20, 50, 80, 200}));
    // A run with no moment is one quiet stretch.
    RunTally quiet;
    quiet.gameSeconds = 90;
    EXPECT_EQ(quiet.StretchesBetween(quiet.MomentTimes(10, true)), std::vector<double>{90});

    // Ball 7 by its id, the unnamed one first in first out; ball 9 is still out after 90 s.
    EXPECT_EQ(t.ballSeconds, (std::vector<double>{38, 38}));
    EXPECT_EQ(t.ballSecondsUnfinished, std::vector<double>{90});

    EXPECT_EQ(t.droppedBySlice, (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(t.creditedBySlice, (std::vector<int64_t>{1, 2}));
}

TEST(RunResult, AResultFileReadsBackToTheSameRun) {
    LabRun run;
    run.seed = 18446744073709551615ull;  // the largest seed survives the trip, as a whole number
    run.tally = SampleRun();
    const std::string text = RunResultJson(run);
    LabRun back;
    ASSERT_TRUE(ParseRunResult(text, back));
    EXPECT_EQ(back.seed, run.seed);
    EXPECT_EQ(RunResultJson(back), text);
    EXPECT_EQ(SummaryMarkdown({back}, 7, ""), SummaryMarkdown({run}, 7, ""));
}

TEST(RunResult, AFileThatIsNotAResultOfThisVersionIsRefused) {
    LabRun run;
    run.tally = SampleRun();
    std::string other = RunResultJson(run);
    other.replace(other.find("\"version\":1"), 11, "\"version\":0");
    std::string badSource = RunResultJson(run);
    badSource.replace(badSource.find("[10,60,0]"), 9, "[10,60,9]");
    for (const std::string& text : {std::string(""), std::string("{\"seed\":1}"), other, badSource,
                                    RunResultJson(run).substr(0, 200)}) {
        LabRun back;
        EXPECT_FALSE(ParseRunResult(text, back)) << text.substr(0, 80);
    }
}

TEST(EconomyTargets, PooledReturnOpeningAndBallsAcrossRuns) {
    // Two runs of 15 minutes: 1,000 drops every 5 minutes; the first credits 1,200 in each of its
    // first two slices and 900 after, the second 900 throughout.
    std::vector<LabRun> runs(2);
    for (int i = 0; i < 2; ++i) {
        RunTally& t = runs[static_cast<size_t>(i)].tally;
        t.gameSeconds = 900;
        t.droppedBySlice = {1000, 1000, 1000};
        t.creditedBySlice = i == 0 ? std::vector<int64_t>{1200, 1200, 900} : std::vector<int64_t>{900, 900, 900};
        t.dropped = 3000;
        t.credited = i == 0 ? 3300 : 2700;
        t.ballSeconds = {10, 20, 30, 40, 50};
        t.ballSecondsUnfinished = i == 0 ? std::vector<double>{500} : std::vector<double>{};
    }
    const EconomyFigures f = FiguresOf(runs);
    EXPECT_DOUBLE_EQ(f.pooledReturn, 1.0);
    EXPECT_DOUBLE_EQ(f.lowestRunReturn, 0.9);
    EXPECT_DOUBLE_EQ(f.highestRunReturn, 1.1);
    EXPECT_DOUBLE_EQ(f.openingReturn, 1.05);
    EXPECT_DOUBLE_EQ(f.laterReturn, 0.9);
    // Eleven balls, the unfinished one the longest: the 90th percentile lies between 50 and 500.
    EXPECT_DOUBLE_EQ(f.ballSecondsP90, 50.0);
    const std::vector<TargetCheck> checks = CheckTargets(f);
    ASSERT_EQ(checks.size(), 6u);
    EXPECT_FALSE(checks[0].met);  // 1.0 is above 0.98
    EXPECT_FALSE(checks[1].met);  // a run at 1.1
    EXPECT_FALSE(checks[2].met);  // the opening 0.15 above the rest
    EXPECT_TRUE(checks[5].met);
}

}  // namespace
}  // namespace game::lab
