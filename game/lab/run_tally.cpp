/*
 * Folds a run's event log, one JSON line at a time, into a tally of counts, times and balances.
 * The file reader joins its chunks into lines and feeds them to the tallier, which updates the
 * running tally by event type; finishing then settles what is still open, such as balls on the
 * table and the last minute's balance. Events should arrive in time order, because balances, ball
 * journeys and mode changes are worked out from what came before. A negative balance in the tally
 * means none has been seen yet.
 */
#include "game/lab/run_tally.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/json_line.hpp"

namespace game::lab {

int64_t RunTally::Lost() const {
    int64_t sum = 0;
    for (const auto& [where, n] : lostBy) sum += n;
    return sum;
}

// Scales the change in balance to an hour: from 200 to 150 in 1800 s is -100 per hour. With no
// game time or an unknown balance it gives 0, which therefore need not mean a steady balance.
double RunTally::DriftPerHour() const {
    if (gameSeconds <= 0.0 || startBalance < 0 || finalBalance < 0) return 0.0;
    return static_cast<double>(finalBalance - startBalance) * 3600.0 / gameSeconds;
}

const char* AwardSourceName(AwardSource source) {
    switch (source) {
        case AwardSource::Slot: return "slot";
        case AwardSource::GoalBonus: return "goal bonus";
        case AwardSource::BingoChance: return "bingo chance";
        case AwardSource::SquareJpc: return "square jackpot chance";
        case AwardSource::BigJpc: return "big jackpot chance";
        case AwardSource::Jackpot: return "jackpot";
    }
    return "?";
}

// Lottery starts come first and the awards are appended after them, so the list has to be sorted
// before gaps can be taken from it.
std::vector<double> RunTally::MomentTimes(int64_t minCoins, bool withLotteries) const {
    std::vector<double> times;
    if (withLotteries) times = lotteryTimes;
    for (const Award& a : awards)
        if (a.coins >= minCoins) times.push_back(a.time);
    std::sort(times.begin(), times.end());
    return times;
}

// Expects sorted times and returns one stretch more than there are moments, so the result is not
// empty even for a run without any. With 100 game seconds and moments at 30 and 70 it gives 30, 40
// and 30.
std::vector<double> RunTally::StretchesBetween(const std::vector<double>& moments) const {
    std::vector<double> stretches;
    double from = 0.0;
    for (double t : moments) {
        stretches.push_back(t - from);
        from = t;
    }
    // Clamped so that a moment later than gameSeconds cannot make the last stretch negative.
    stretches.push_back(std::max(0.0, gameSeconds - from));
    return stretches;
}

// Events write the same kind as a number, a short name or the full name. Bringing them to one
// spelling keeps their counts under one key in the tally's maps; an unknown spelling passes
// through and gets its own key.
std::string LotteryKindName(const std::string& written) {
    // The queue's kinds by number: NONE 0, BINGO_CHANCE 1, BIG_JPC 2, SQUARE_JPC 3.
    if (written == "1") return "BINGO_CHANCE";
    if (written == "2") return "BIG_JPC";
    if (written == "3") return "SQUARE_JPC";
    if (written == "0") return "NONE";
    // The main lottery's short names.
    if (written == "bingo") return "BINGO_CHANCE";
    if (written == "big") return "BIG_JPC";
    if (written == "square") return "SQUARE_JPC";
    return written;
}

// Grows the list with zeros up to the slice the time falls in, so quiet slices in between still
// exist: with 5-minute slices a first event at 650 s makes three entries and counts in the last. A
// negative time is put in the first slice, as it has no valid index.
void RunTallier::Count(std::vector<int64_t>& bySlice, double time) {
    const size_t slice = static_cast<size_t>(std::max(0.0, time) / RunTally::SLICE_SECONDS);
    if (bySlice.size() <= slice) bySlice.resize(slice + 1, 0);
    ++bySlice[slice];
}

// Minutes that ended before this event are filled with the balance held until now, so the old
// value must be used before it is overwritten. With 40 coins noted at 50 s and the next event at
// 190 s, 40 is stored for minutes one, two and three. Before any balance is known nothing is
// stored; the first known one later fills those minutes.
void RunTallier::NoteBalance(double time, int64_t balance) {
    while (time >= static_cast<double>(t_.balanceByMinute.size() + 1) * 60.0 && t_.finalBalance >= 0)
        t_.balanceByMinute.push_back(t_.finalBalance);
    t_.finalBalance = balance;
    if (t_.lowestBalance < 0 || balance < t_.lowestBalance) t_.lowestBalance = balance;
}

// Returns false, and counts the line as bad, only when it is no JSON object with a type. An event
// of a type not handled here is accepted and still moves the run's end forward.
bool RunTallier::Add(const std::string& line) {
    eng::json::Value e;
    if (!eng::json::Parse(line, e) || e.kind != eng::json::Value::Kind::Object || !e.Find("type")) {
        ++badLines_;
        return false;
    }
    const std::string type = e.StringOr("type", "");
    const double time = e.NumberOr("time", 0.0);
    if (time > t_.gameSeconds) t_.gameSeconds = time;

    if (type == "coin.dropped") {
        ++t_.dropped;
        Count(t_.droppedBySlice, time);
        const int64_t balance = e.IntOr("balance", -1);
        // The event carries the balance after the drop, so the run began with one coin more. Both
        // balances must be unset, so that only the first movement of coins decides this.
        if (t_.startBalance < 0 && t_.finalBalance < 0) t_.startBalance = balance + 1;
        NoteBalance(time, balance);
    } else if (type == "coin.credited") {
        ++t_.credited;
        Count(t_.creditedBySlice, time);
        const int64_t balance = e.IntOr("balance", -1);
        // The mirror case: a credit has already added its coin, so the start is one less.
        if (t_.startBalance < 0 && t_.finalBalance < 0) t_.startBalance = balance - 1;
        NoteBalance(time, balance);
    } else if (type == "coin.refilled") {
        // The wallet tells every refill. One before any coin moved is where the run starts (a
        // first start finds the balance empty and the first press refills it), not a rescue.
        const int64_t balance = e.IntOr("balance", -1);
        if (t_.startBalance < 0 && t_.finalBalance < 0)
            t_.startBalance = balance;
        else
            ++t_.refills;
        NoteBalance(time, balance);
    } else if (type == "coin.lost") {
        ++t_.lostBy[e.StringOr("where", "unknown")];
    } else if (type == "coin.removed") {
        ++t_.removed;
    } else if (type == "body.escaped") {
        ++t_.escaped;
    } else if (type == "payout.coin") {
        ++t_.payoutCoins;
        // An event without the field keeps the last known amount.
        t_.lastOwed = e.IntOr("owed", t_.lastOwed);
    } else if (type == "ball.paid") {
        ++t_.ballsPaid;
        const int64_t id = e.IntOr("ball", -1);
        // Balls with an id are followed one by one; those without wait in a queue in the order
        // they were paid.
        if (id >= 0)
            ballsOnTable_[id] = time;
        else
            ballsWithoutId_.push_back(time);
    } else if (type == "ball.fell") {
        ++t_.ballsFell;
        const int64_t id = e.IntOr("ball", -1);
        // A ball without an id is matched with the one paid longest ago, so its time is an
        // estimate. A fall with an id that is not on the table counts in ballsFell but adds no
        // journey time.
        if (auto it = ballsOnTable_.find(id); it != ballsOnTable_.end()) {
            t_.ballSeconds.push_back(time - it->second);
            ballsOnTable_.erase(it);
        } else if (id < 0 && !ballsWithoutId_.empty()) {
            t_.ballSeconds.push_back(time - ballsWithoutId_.front());
            ballsWithoutId_.erase(ballsWithoutId_.begin());
        }
    } else if (type == "slot.stock") {
        ++t_.stocks;
    } else if (type == "slot.draw") {
        const int mode = static_cast<int>(e.IntOr("mode", 0));
        // Counts entries into mode 2, not draws in it: modes 0, 2, 2, 0, 2 add two.
        if (mode == 2 && lastMode_ != 2) ++t_.specialModes;
        lastMode_ = mode;
    } else if (type == "slot.outcome") {
        const int64_t outcome = e.IntOr("outcome", -1);
        const int64_t mode = e.IntOr("mode", -1);
        // A missing or unknown number counts in neither array, but the draw's coins are still
        // added below.
        if (outcome >= 0 && outcome < RunTally::OUTCOMES) ++t_.drawsByOutcome[static_cast<size_t>(outcome)];
        if (mode >= 0 && mode < RunTally::MODES) ++t_.drawsByMode[static_cast<size_t>(mode)];
        const int64_t coins = e.IntOr("coins", 0);
        t_.drawCoins += coins;
        if (coins > 0) t_.awards.push_back({time, coins, AwardSource::Slot});
    } else if (type == "fever.start") {
        ++t_.fevers;
    } else if (type == "fever.extend") {
        ++t_.feverExtensions;
    } else if (type == "goalbonus.prize") {
        ++t_.goalBonusPrizes;
        // Prize 1 is 100 coins; the others queue a lottery, whose own end tells what it paid.
        if (e.IntOr("prize", 0) == 1) t_.awards.push_back({time, 100, AwardSource::GoalBonus});
    } else if (type == "lottery.queued") {
        // The kind may be a string or a number; when it is no string, the number is turned into
        // text so that LotteryKindName can map both.
        ++t_.lotteriesQueued[LotteryKindName(e.StringOr("kind", std::to_string(e.IntOr("kind", 0))))];
    } else if (type == "lottery.start" || type == "lottery.skipped") {
        const eng::json::Value* kind = e.Find("kind");
        const std::string written = !kind ? "NONE" : kind->text;
        // A skipped lottery counts as run too and leaves its time as a moment; lotteriesSkipped
        // tells how many of these there were.
        ++t_.lotteriesRun[LotteryKindName(written)];
        if (type == "lottery.skipped") ++t_.lotteriesSkipped;
        t_.lotteryTimes.push_back(time);
    } else if (type == "lottery.end") {
        const std::string kind = LotteryKindName(e.StringOr("kind", ""));
        // Frozen time is known only from the end event, so a lottery cut off by the end of the run
        // adds none.
        t_.frozenSeconds[kind] += e.NumberOr("seconds", 0.0);
        const int64_t coins = e.IntOr("coins", 0);
        ++t_.lotteriesEnded[kind];
        if (coins <= 0) ++t_.lotteriesPaidNothing[kind];
        // Any kind other than the two jackpot chances, including an unknown or missing one, is
        // booked under bingo chance.
        const AwardSource source = kind == "BIG_JPC"      ? AwardSource::BigJpc
                                   : kind == "SQUARE_JPC" ? AwardSource::SquareJpc
                                                          : AwardSource::BingoChance;
        if (coins > 0) t_.awards.push_back({time, coins, source});
    } else if (type == "jackpot.start") {
        const int64_t amount = e.IntOr("amount", 0);
        // The award is the amount announced at the start, while jackpotCoins adds up what the end
        // events say was paid, so the two can differ.
        if (amount > 0) t_.awards.push_back({time, amount, AwardSource::Jackpot});
        ++t_.jackpots;
        t_.jackpotAmount += amount;
        if (amount > t_.jackpotLargest) t_.jackpotLargest = amount;
        t_.jackpotTimes.push_back(time);
    } else if (type == "jackpot.end") {
        t_.jackpotCoins += e.IntOr("paid", 0);
    }
    return true;
}

RunTally RunTallier::Finish() {
    // Works on a copy, so the running tally stays as it was and more events could still be added
    // afterwards.
    RunTally done = t_;
    // gameSeconds is the latest time seen, so it serves as the run's end for balls that have not
    // fallen.
    for (const auto& [id, paid] : ballsOnTable_) done.ballSecondsUnfinished.push_back(done.gameSeconds - paid);
    for (double paid : ballsWithoutId_) done.ballSecondsUnfinished.push_back(done.gameSeconds - paid);
    // Gives the minute still open at the end its balance: a run of 190 s with three minutes stored
    // gains a fourth, one of exactly 180 s does not.
    if (done.finalBalance >= 0 && done.gameSeconds > static_cast<double>(done.balanceByMinute.size()) * 60.0)
        done.balanceByMinute.push_back(done.finalBalance);
    return done;
}

// False means only that the file could not be opened, and `out` is then left alone. Bad lines do
// not make it fail; a caller that cares passes `badLines`.
bool TallyEventFile(const std::string& path, RunTally& out, int64_t* badLines) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    RunTallier tallier;
    std::string line;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, file.get())) {
        line += buf;
        // One read returns at most 4095 characters, so a longer line arrives in pieces and is
        // collected until its newline: 10000 characters take three reads.
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        // Blank lines are passed over here, as the tallier would count them as bad.
        if (!line.empty()) tallier.Add(line);
        line.clear();
    }
    // A last line without its newline (a run cut short) is still an event if it parses.
    if (!line.empty()) tallier.Add(line);
    out = tallier.Finish();
    if (badLines) *badLines = tallier.BadLines();
    return true;
}

}  // namespace game::lab
