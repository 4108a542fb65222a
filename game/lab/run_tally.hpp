#pragma once
// What one autoplay run did to the table's economy, counted from its event log: the coins that
// went in, came out and were lost, the draws, fevers, lotteries and jackpots, and the balance
// minute by minute. The balance lab makes one row of its table from each run's tally, so the
// figures always say what the events say.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game::lab {

// Where an award came from. Every award becomes coins owed, which the win box pays out.
enum class AwardSource { Slot, GoalBonus, BingoChance, SquareJpc, BigJpc, Jackpot };
inline constexpr int AWARD_SOURCES = 6;
const char* AwardSourceName(AwardSource source);

struct Award {
    double time = 0.0;  // game seconds
    int64_t coins = 0;
    AwardSource source = AwardSource::Slot;
};

struct RunTally {
    static constexpr int OUTCOMES = 11;  // slot outcomes 0 (none) to 10 (ball)
    static constexpr int MODES = 3;      // normal, fever, special
    static constexpr double SLICE_SECONDS = 300.0;  // the return is also told per 5 game minutes

    double gameSeconds = 0.0;  // the time of the last event
    int64_t dropped = 0;       // coins the player dropped (each cost one coin of the balance)
    int64_t payoutCoins = 0;   // coins the win box dropped
    int64_t jackpotCoins = 0;  // coins the jackpot rained
    int64_t credited = 0;      // coins that fell into the win pocket
    std::map<std::string, int64_t> lostBy;  // coins lost, by the volume that took them
    int64_t removed = 0;       // coins taken off the table by code
    int64_t escaped = 0;       // bodies caught leaving the machine

    int64_t startBalance = -1;  // the balance before the first drop; -1 if unknown
    int64_t finalBalance = -1;
    int64_t lowestBalance = -1;
    // Times the wallet refilled an empty balance (its "coin.refilled" events), at a drop or an
    // autosave; a refill before any coin moved is the run's start balance, not counted here.
    int64_t refills = 0;
    int64_t lastOwed = 0;       // coins owed at the last payout

    std::array<int64_t, OUTCOMES> drawsByOutcome{};
    std::array<int64_t, MODES> drawsByMode{};
    int64_t drawCoins = 0;      // coins the draws won (owed, paid through the win box)
    int64_t stocks = 0;         // draws stocked by the checker
    int64_t fevers = 0;
    int64_t feverExtensions = 0;
    int64_t specialModes = 0;   // times the slot went into the special mode
    int64_t goalBonusPrizes = 0;

    int64_t ballsPaid = 0;
    int64_t ballsFell = 0;
    std::map<std::string, int64_t> lotteriesQueued;  // by kind
    std::map<std::string, int64_t> lotteriesRun;     // taken from the queue: started, or skipped
    int64_t lotteriesSkipped = 0;  // taken while no machine on the table plays them

    int64_t jackpots = 0;
    int64_t jackpotAmount = 0;     // the announced amounts, summed
    int64_t jackpotLargest = 0;
    std::vector<double> jackpotTimes;  // game seconds of each announcement
    std::vector<double> lotteryTimes;  // game seconds each lottery started

    // The balance at the end of each whole game minute (index 0: the end of minute 1).
    std::vector<int64_t> balanceByMinute;

    // Coins dropped and credited in each slice of SLICE_SECONDS (index 0: the first 5 minutes).
    std::vector<int64_t> droppedBySlice, creditedBySlice;
    // Every award in the order it was made: slot wins, the goal bonus's 100, what a lottery paid
    // while it ran, the jackpots' announced amounts.
    std::vector<Award> awards;
    // Game seconds the table stood frozen in lotteries (from the lottery's start to its end), by kind.
    std::map<std::string, double> frozenSeconds;
    std::map<std::string, int64_t> lotteriesEnded, lotteriesPaidNothing;  // by kind
    // How long each field ball took from the win box to the edge; a ball still on the table when
    // the run ended counts its time so far, in ballSecondsUnfinished.
    std::vector<double> ballSeconds, ballSecondsUnfinished;

    int64_t Lost() const;
    // Coins credited per coin dropped: above 1 the table pays the player to play.
    double ReturnToPlayer() const { return dropped > 0 ? static_cast<double>(credited) / static_cast<double>(dropped) : 0.0; }
    // The balance's change per hour of game time.
    double DriftPerHour() const;
    // Times of the notable moments, in order: each lottery's start and each award of `minCoins` or
    // more (lotteries only when `withLotteries`).
    std::vector<double> MomentTimes(int64_t minCoins, bool withLotteries) const;
    // The stretches between those moments, the run's start and its end included as bounds: a run
    // with no moment at all is one stretch as long as the run.
    std::vector<double> StretchesBetween(const std::vector<double>& moments) const;
};

// Counts event lines one by one.
class RunTallier {
public:
    // False for a line that is not an event; such lines are counted and otherwise skipped.
    bool Add(const std::string& line);
    // The balance series is closed at the last event.
    RunTally Finish();
    int64_t BadLines() const { return badLines_; }

private:
    void NoteBalance(double time, int64_t balance);
    static void Count(std::vector<int64_t>& bySlice, double time);

    RunTally t_;
    std::map<int64_t, double> ballsOnTable_;  // ball id -> time paid
    std::vector<double> ballsWithoutId_;      // paid by a build that gave balls no id: first in, first out
    int lastMode_ = 0;
    int64_t badLines_ = 0;
};

// A whole event file; false when it cannot be read.
bool TallyEventFile(const std::string& path, RunTally& out, int64_t* badLines = nullptr);

// The lottery kind's name, whether the event wrote it as a name or as its number.
std::string LotteryKindName(const std::string& written);

}  // namespace game::lab
