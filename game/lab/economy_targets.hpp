#pragma once
// What the pusher table's economy is designed to do for a player who never stops dropping coins
// (the autoplay finger), and the lab's figures that say whether it does. The table's scene data
// (table_layout.hpp) is tuned against these; the slot's odds and the rescues stay as the rules
// give them.
#include <string>
#include <vector>

#include "game/lab/lab_report.hpp"

namespace game::lab {

// The table keeps a little of what it takes: pooled over a batch of half-hour runs the player gets
// back 90 to 98 coins of every 100 dropped, so the balance drifts down, the low-balance draws and
// the refill get their turn, and a lucky run can still end ahead.
// Beside the smart ball tables: their labs (20,000 balls each, seed 1) return 0.98, 0.84, 0.87,
// 0.88, 0.84 and 0.84 for tables 1 to 6. The pusher's band lies above five of them and below the
// first, so staying on the pusher is the steadier choice but not always the better one: the first
// table gives back more than the pusher does, the other five keep more of every coin, and a half
// hour on the pusher (0.78 to 1.01 by run in the batch below) can end below what a smart ball
// table returns on average.
// What spreads the runs: the wallet's books say return = 1 + (final - start - 100 x refills) /
// dropped, and a half hour drops about 4,000 coins, so a run returns more than 1.00 exactly when it
// ends above its start without a refill, and each refill costs it 0.025. Before the rain roof
// (table_layout.hpp), the narrower win pocket and the wider checker, a jackpot (about 2,000 coins,
// two thirds of them landing on the deck) or a streak of big lotteries left a run hundreds of
// coins up: 5 of 12 runs returned more than 1.00 (up to 1.24, a run with two jackpots), and 3 runs
// with 7 to 12 refills less than 0.85. With them the upper tail is gone (a jackpot credits less than
// half of what it did) and the spread halved (0.073 against 0.145 across runs); what is left is the
// refill count, 0 to 10 a run: the balance reaches 0 whenever the draws run dry at the
// low-balance rule, and the runs with 7 to 10 refills return 0.78 to 0.84.
// The batch (12 runs of 30 minutes, seeds 1 to 12) on the table as it stands (the rain roof and
// guard, the pocket and checker above, the thick side panels, woken piles that stay put): return
// 0.978 pooled, runs 0.919 to 1.056 (three above 1.00, each with one or two jackpots and at most one
// refill), the first ten minutes 0.921 against 1.008 later, wins of 100+ 51 s apart at the median,
// the median run's longest quiet stretch 100 s, field balls at the edge within 42 s at the 90th
// percentile; the balance refilled 3.7 times an hour, and no coin left the machine.
inline constexpr double RETURN_LOW = 0.90, RETURN_HIGH = 0.98;
// No single half-hour run is a give-away or a robbery.
inline constexpr double RUN_RETURN_LOW = 0.85, RUN_RETURN_HIGH = 1.00;
// The opening (every run starts at 100 coins, under the low-balance rule) may pay a little more
// than the rest of the run, not much: the first ten minutes' return at most this far above it.
inline constexpr double OPENING_SECONDS = 600.0;
inline constexpr double OPENING_EXCESS = 0.10;
// Big moments come often: half the stretches between wins of 100 or more are at most 4 minutes.
inline constexpr int64_t BIG_WIN = 100;
inline constexpr double BIG_WIN_STRETCH = 240.0;
// Something happens: in the median run the longest stretch without a notable moment (a lottery,
// or a win of 10 or more) is at most 3 minutes.
inline constexpr int64_t NOTABLE_WIN = 10;
inline constexpr double QUIET_STRETCH = 180.0;
// A field ball is a promise of a bingo chance: nine in ten reach the edge within 2 minutes.
inline constexpr double BALL_SECONDS_P90 = 120.0;

struct EconomyFigures {
    double pooledReturn = 0.0;
    double lowestRunReturn = 0.0, highestRunReturn = 0.0;
    double openingReturn = 0.0, laterReturn = 0.0;  // pooled, before and after OPENING_SECONDS
    bool playedPastOpening = false;                 // runs this short cannot compare the two
    double medianBigWinStretch = 0.0;               // seconds, pooled over the runs
    double medianLongestQuiet = 0.0;                // seconds, the median run's longest
    double ballSecondsP90 = 0.0;                    // balls still on the table count their time so far
};

EconomyFigures FiguresOf(const std::vector<LabRun>& runs);

struct TargetCheck {
    std::string figure, target, measured;
    bool met = false;
};
std::vector<TargetCheck> CheckTargets(const EconomyFigures& f);

// The q-quantile (0 to 1) by linear interpolation between ranks; 0 for an empty list.
double Quantile(std::vector<double> values, double q);

}  // namespace game::lab
