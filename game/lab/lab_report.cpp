/*
 * Turns the tallies of finished autoplay runs into the lab's files: CSV tables for further
 * analysis and a Markdown summary for reading. WriteLabFiles drives it, building each text in
 * memory and writing it in one go. The run table's header and rows are made by separate functions
 * that must agree column by column, and both walk the same lists of loss places and lottery kinds
 * to do so. The summary reduces the per-run figures to percentiles, then adds sections pooled over
 * all runs.
 */
#include "game/lab/lab_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace game::lab {
namespace {

// The format must hold exactly one floating conversion; text beyond 47 characters is cut off.
std::string Num(double v, const char* format = "%.4g") {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// A key that never occurred counts as 0, and find leaves the map as it is, where operator[] would
// have to insert.
int64_t CountOf(const std::map<std::string, int64_t>& counts, const std::string& key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

double Hours(const RunTally& t) { return t.gameSeconds / 3600.0; }

double PerHour(const RunTally& t, double count) { return Hours(t) > 0.0 ? count / Hours(t) : 0.0; }

// Gaps between successive times of one run, pooled over all runs.
std::vector<double> PooledGaps(const std::vector<LabRun>& runs, const std::vector<double> RunTally::*times) {
    std::vector<double> gaps;
    for (const LabRun& r : runs) {
        const std::vector<double>& t = r.tally.*times;
        // Starting at 1 means a run with no event or a single one adds no gap, and no gap spans
        // two runs. Times 100, 160 and 400 give gaps of 60 and 240.
        for (size_t i = 1; i < t.size(); ++i) gaps.push_back(t[i] - t[i - 1]);
    }
    return gaps;
}

// The stream is checked after close, because buffered text may fail only when it is flushed; a
// failed open shows up in the same check. Binary mode keeps the line ends as "\n" on every
// platform. The folder must already exist, since opening a file does not create it.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// The order here is the column order in runs.csv. Coins lost at a place not listed still show up,
// in lost_other.
const std::vector<std::string>& LossPlaces() {
    static const std::vector<std::string> places{"left", "right", "catch"};
    return places;
}

// Also sets column order, and the summary prints one row per entry. A kind not listed gets no
// column of its own but is still counted in the lotteries total.
const std::vector<std::string>& LotteryKinds() {
    static const std::vector<std::string> kinds{"BINGO_CHANCE", "BIG_JPC", "SQUARE_JPC"};
    return kinds;
}

// Each name here must stand at the same position as its value in RunsCsvRow. A column added, moved
// or removed in one function needs the same change in the other, or every later value lands under
// the wrong name.
std::string RunsCsvHeader() {
    std::string h = "seed,game_minutes,dropped,paid_payout,paid_jackpot,credited,lost";
    for (const std::string& p : LossPlaces()) h += ",lost_" + p;
    h += ",lost_other,removed,escaped,start_balance,final_balance,lowest_balance,refills,owed_at_end,rtp,"
         "drift_per_hour,draws";
    // One column per outcome number, from 0 to OUTCOMES - 1, matching the row's walk through
    // drawsByOutcome.
    for (int o = 0; o < RunTally::OUTCOMES; ++o) h += ",draws_outcome_" + std::to_string(o);
    h += ",draws_normal,draws_fever,draws_special,draw_coins,stocks,fevers,fever_extensions,special_modes,"
         "goal_bonus_prizes,balls_paid,balls_fell";
    for (const std::string& k : LotteryKinds()) h += ",lotteries_" + k;
    h += ",lotteries,lotteries_skipped,jackpots,jackpot_amount,jackpot_largest";
    for (int k = 0; k < AWARD_SOURCES; ++k) {
        // Spaces become underscores so that the column names are single words.
        std::string name = AwardSourceName(static_cast<AwardSource>(k));
        std::replace(name.begin(), name.end(), ' ', '_');
        h += ",award_coins_" + name;
    }
    for (const std::string& k : LotteryKinds()) h += ",frozen_seconds_" + k;
    h += ",ball_seconds_p90";
    return h;
}

std::string RunsCsvRow(const LabRun& run) {
    const RunTally& t = run.tally;
    std::string r = std::to_string(run.seed) + "," + Num(t.gameSeconds / 60.0, "%.3f");
    auto add = [&r](int64_t v) { r += "," + std::to_string(v); };
    add(t.dropped);
    add(t.payoutCoins);
    add(t.jackpotCoins);
    add(t.credited);
    add(t.Lost());
    int64_t known = 0;
    for (const std::string& p : LossPlaces()) {
        add(CountOf(t.lostBy, p));
        known += CountOf(t.lostBy, p);
    }
    // The remainder keeps the loss columns adding up to the total: 50 lost with 20 left, 15 right
    // and 10 in the catch leaves 5 for lost_other.
    add(t.Lost() - known);
    add(t.removed);
    add(t.escaped);
    add(t.startBalance);
    add(t.finalBalance);
    add(t.lowestBalance);
    add(t.refills);
    add(t.lastOwed);
    r += "," + Num(t.ReturnToPlayer(), "%.4f") + "," + Num(t.DriftPerHour(), "%.1f");
    int64_t draws = 0;
    for (int64_t d : t.drawsByOutcome) draws += d;
    add(draws);
    for (int64_t d : t.drawsByOutcome) add(d);
    // The header names three modes (normal, fever, special), so drawsByMode has to hold three
    // counts in that order.
    for (int64_t d : t.drawsByMode) add(d);
    add(t.drawCoins);
    add(t.stocks);
    add(t.fevers);
    add(t.feverExtensions);
    add(t.specialModes);
    add(t.goalBonusPrizes);
    add(t.ballsPaid);
    add(t.ballsFell);
    int64_t lotteries = 0;
    for (const std::string& k : LotteryKinds()) add(CountOf(t.lotteriesRun, k));
    // Sums the whole map rather than the listed kinds, so the total can exceed the sum of the
    // columns before it.
    for (const auto& [kind, n] : t.lotteriesRun) lotteries += n;
    add(lotteries);
    add(t.lotteriesSkipped);
    add(t.jackpots);
    add(t.jackpotAmount);
    add(t.jackpotLargest);
    // Awards are summed by source first, so a source that paid nothing still fills its column with
    // 0. The source serves as the index and must be below AWARD_SOURCES.
    std::vector<int64_t> awarded(AWARD_SOURCES, 0);
    for (const Award& a : t.awards) awarded[static_cast<size_t>(a.source)] += a.coins;
    for (int64_t coins : awarded) add(coins);
    for (const std::string& k : LotteryKinds()) {
        auto it = t.frozenSeconds.find(k);
        r += "," + Num(it == t.frozenSeconds.end() ? 0.0 : it->second, "%.1f");
    }
    std::vector<double> balls = t.ballSeconds;
    // Balls still on the table join with their time so far. Leaving them out would drop the
    // slowest balls and make the 90th percentile look shorter than it is.
    balls.insert(balls.end(), t.ballSecondsUnfinished.begin(), t.ballSecondsUnfinished.end());
    r += "," + Num(PercentilesOf(balls).high, "%.1f");
    return r;
}

// One line per run and minute, so runs of different length need no padding. Minutes count from 1:
// the first stored balance is written as minute 1.
std::string BalanceCsv(const std::vector<LabRun>& runs) {
    std::string out = "seed,minute,balance\n";
    for (const LabRun& run : runs)
        for (size_t m = 0; m < run.tally.balanceByMinute.size(); ++m)
            out += std::to_string(run.seed) + "," + std::to_string(m + 1) + "," +
                   std::to_string(run.tally.balanceByMinute[m]) + "\n";
    return out;
}

// Works on a sorted copy. An empty list returns the spread's default values, as there is no rank
// to read.
PercentileSpread PercentilesOf(std::vector<double> v) {
    PercentileSpread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    // Linear interpolation between the nearest ranks.
    auto at = [&v](double q) {
        // Positions run from 0 to size - 1. For 10, 20, 30, 40 the 0.9 quantile lies at 2.7,
        // giving 30 + 10 x 0.7 = 37, and the median at 1.5, giving 25.
        const double pos = q * static_cast<double>(v.size() - 1);
        const size_t lo = static_cast<size_t>(std::floor(pos));
        // Clamped so that the last rank, or the only value of a list of one, does not read past
        // the end.
        const size_t hi = std::min(lo + 1, v.size() - 1);
        return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
    };
    s.median = at(0.5);
    s.low = at(0.1);
    s.high = at(0.9);
    s.min = v.front();
    s.max = v.back();
    return s;
}

// Builds the page from top to bottom: the targets (only when there are runs to judge), the
// percentile table, the pooled draw outcomes and finally the design sections. The minutes are only
// quoted in the introduction; the rates use each run's own game time.
std::string SummaryMarkdown(const std::vector<LabRun>& runs, double minutes, const std::string& note) {
    std::string md = "# Balance lab\n\n";
    md += std::to_string(runs.size()) + " autoplay runs of " + Num(minutes, "%g") +
          " game minutes each (the finger never stops dropping coins).\n";
    if (!note.empty()) md += "\n" + note + "\n";
    if (!runs.empty()) md += TargetsSection(runs);
    md += "\n## Every figure\n";
    md += "\nMedian, with the 10th to 90th percentile and the whole range across runs.\n\n";
    md += "| figure | median | 10th-90th | min-max |\n|---|---|---|---|\n";
    auto row = [&md](const std::string& name, const std::vector<double>& values, const char* format = "%.4g") {
        const PercentileSpread s = PercentilesOf(values);
        md += "| " + name + " | " + Num(s.median, format) + " | " + Num(s.low, format) + " - " + Num(s.high, format) +
              " | " + Num(s.min, format) + " - " + Num(s.max, format) + " |\n";
    };
    // Takes one number from each run, so every run weighs the same in the percentiles however much
    // happened in it.
    auto perRun = [&runs](auto&& f) {
        std::vector<double> v;
        for (const LabRun& r : runs) v.push_back(static_cast<double>(f(r.tally)));
        return v;
    };
    row("return to player (credited / dropped)", perRun([](const RunTally& t) { return t.ReturnToPlayer(); }), "%.3f");
    row("balance drift per hour", perRun([](const RunTally& t) { return t.DriftPerHour(); }), "%.0f");
    row("final balance", perRun([](const RunTally& t) { return t.finalBalance; }), "%.0f");
    row("lowest balance", perRun([](const RunTally& t) { return t.lowestBalance; }), "%.0f");
    row("coins owed at the end (backlog)", perRun([](const RunTally& t) { return t.lastOwed; }), "%.0f");
    row("coins dropped per hour", perRun([](const RunTally& t) { return PerHour(t, t.dropped); }), "%.0f");
    row("coins credited per hour", perRun([](const RunTally& t) { return PerHour(t, t.credited); }), "%.0f");
    row("coins paid out per hour (win box)", perRun([](const RunTally& t) { return PerHour(t, t.payoutCoins); }), "%.0f");
    row("coins paid by jackpots per hour", perRun([](const RunTally& t) { return PerHour(t, t.jackpotCoins); }), "%.0f");
    row("coins lost per hour", perRun([](const RunTally& t) { return PerHour(t, t.Lost()); }), "%.0f");
    row("coins won by draws per hour", perRun([](const RunTally& t) { return PerHour(t, t.drawCoins); }), "%.0f");
    row("draws per hour", perRun([](const RunTally& t) {
            int64_t n = 0;
            for (int64_t d : t.drawsByOutcome) n += d;
            return PerHour(t, n);
        }), "%.0f");
    row("stocked draws per hour", perRun([](const RunTally& t) { return PerHour(t, t.stocks); }), "%.0f");
    row("fevers per hour", perRun([](const RunTally& t) { return PerHour(t, t.fevers); }), "%.1f");
    row("special modes per hour", perRun([](const RunTally& t) { return PerHour(t, t.specialModes); }), "%.1f");
    row("field balls fallen per hour", perRun([](const RunTally& t) { return PerHour(t, t.ballsFell); }), "%.1f");
    for (const std::string& kind : LotteryKinds())
        row(kind + " lotteries per hour (taken from the queue)", perRun([&kind](const RunTally& t) {
                return PerHour(t, static_cast<double>(CountOf(t.lotteriesRun, kind)));
            }), "%.1f");
    row("jackpots per hour", perRun([](const RunTally& t) { return PerHour(t, t.jackpots); }), "%.2f");
    // The average jackpot within each run that had one. Runs without a jackpot are left out, since
    // a 0 would pull the amounts down and the division would be by zero.
    row("jackpot amount", [&runs] {
        std::vector<double> v;
        for (const LabRun& r : runs)
            if (r.tally.jackpots > 0) v.push_back(static_cast<double>(r.tally.jackpotAmount) / static_cast<double>(r.tally.jackpots));
        return v;
    }(), "%.0f");
    // Gaps are pooled, so a run with many jackpots weighs more here than in the rows above. The
    // number of gaps goes into the row's name to show how much data stands behind it.
    const std::vector<double> jackpotGaps = PooledGaps(runs, &RunTally::jackpotTimes);
    const std::vector<double> lotteryGaps = PooledGaps(runs, &RunTally::lotteryTimes);
    row("game minutes between jackpots (" + std::to_string(jackpotGaps.size()) + " gaps)", [&] {
        std::vector<double> m;
        for (double g : jackpotGaps) m.push_back(g / 60.0);
        return m;
    }(), "%.1f");
    row("game minutes between lotteries (" + std::to_string(lotteryGaps.size()) + " gaps)", [&] {
        std::vector<double> m;
        for (double g : lotteryGaps) m.push_back(g / 60.0);
        return m;
    }(), "%.2f");

    int64_t taken = 0, skipped = 0;
    for (const LabRun& r : runs) {
        for (const auto& [kind, n] : r.tally.lotteriesRun) taken += n;
        skipped += r.tally.lotteriesSkipped;
    }
    // The note appears only when a lottery was skipped, because skipped ones lower the coin and
    // jackpot figures above.
    if (skipped > 0)
        md += "\n" + std::to_string(skipped) + " of the " + std::to_string(taken) +
              " lotteries taken from the queue were skipped: no machine on this table plays them yet, so they "
              "paid nothing and no jackpot could be won.\n";
    md += "\nDraw outcomes, all runs together:\n\n| outcome | draws | share |\n|---|---|---|\n";
    // The braces start all counts at 0, which the sums below rely on.
    std::array<int64_t, RunTally::OUTCOMES> outcomes{};
    int64_t draws = 0;
    for (const LabRun& r : runs)
        for (int o = 0; o < RunTally::OUTCOMES; ++o) {
            outcomes[static_cast<size_t>(o)] += r.tally.drawsByOutcome[static_cast<size_t>(o)];
            draws += r.tally.drawsByOutcome[static_cast<size_t>(o)];
        }
    // Shares are of all draws in all runs: 30 of 400 prints 7.5 %. With no draws at all each share
    // is 0.
    for (int o = 0; o < RunTally::OUTCOMES; ++o)
        md += "| " + std::to_string(o) + (o == 0 ? " (none)" : o == 10 ? " (ball)" : o == 7 ? " (seven)" : "") + " | " +
              std::to_string(outcomes[static_cast<size_t>(o)]) + " | " +
              Num(draws ? 100.0 * static_cast<double>(outcomes[static_cast<size_t>(o)]) / static_cast<double>(draws) : 0.0,
                  "%.1f %%") +
              " |\n";
    return md + DesignSections(runs);
}

// The writes are chained with &&, so the first failure stops the rest and error names that file.
// Files written before it stay on disk, so a false return can leave a folder with only some files
// renewed.
bool WriteLabFiles(const std::string& dir, const std::vector<LabRun>& runs, double minutes, const std::string& note,
                   std::string& error) {
    std::string csv = RunsCsvHeader() + "\n";
    for (const LabRun& r : runs) csv += RunsCsvRow(r) + "\n";
    return WriteText(dir + "/runs.csv", csv, error) && WriteText(dir + "/balance.csv", BalanceCsv(runs), error) &&
           WriteText(dir + "/slices.csv", SlicesCsv(runs), error) &&
           WriteText(dir + "/moments.csv", MomentsCsv(runs), error) &&
           WriteText(dir + "/balls.csv", BallsCsv(runs), error) &&
           WriteText(dir + "/summary.md", SummaryMarkdown(runs, minutes, note), error);
}

}  // namespace game::lab
