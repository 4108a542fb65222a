// The parts of the balance lab's report a table designer tunes against: the targets, the return by
// time into the run, the stretches between moments, the awards by source, the time lotteries
// freeze the table, the balance's spread and the refills, the field balls' journeys; and the
// tables the plots are drawn from.
#include <algorithm>
#include <cstdio>

#include "game/lab/economy_targets.hpp"
#include "game/lab/lab_report.hpp"

namespace game::lab {
namespace {

// The format must consume exactly one double, and a literal percent sign in it is written as two.
// Text longer than 63 characters is cut off, not written past the buffer.
std::string Num(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Pools the game time of the runs, so a per-hour rate built on it weighs a long run more than a
// short one: runs of 1800 s and 5400 s give 2 hours.
double TotalHours(const std::vector<LabRun>& runs) {
    double s = 0.0;
    for (const LabRun& r : runs) s += r.tally.gameSeconds;
    return s / 3600.0;
}

// The slot's low-balance rule wins every normal draw at this balance or below.
constexpr int64_t LOW_BALANCE = 126;

// Builds one table row from two collections: the stretches of the runs pooled together, and each
// run's single longest stretch. The last column is the median of the second, so one run with a
// very long gap moves the "longest" column but hardly the last one.
std::string StretchRow(const std::string& name, const std::vector<LabRun>& runs, int64_t minCoins, bool withLotteries) {
    std::vector<double> all, longest;
    int64_t moments = 0;
    for (const LabRun& r : runs) {
        // MomentTimes returns its times sorted, which StretchesBetween relies on when it subtracts
        // neighbours.
        const std::vector<double> times = r.tally.MomentTimes(minCoins, withLotteries);
        moments += static_cast<int64_t>(times.size());
        const std::vector<double> s = r.tally.StretchesBetween(times);
        all.insert(all.end(), s.begin(), s.end());
        // Dereferencing is fine even for a run without moments: StretchesBetween adds the stretch
        // up to the run's end in any case, so the list has at least one element.
        longest.push_back(*std::max_element(s.begin(), s.end()));
    }
    const double hours = TotalHours(runs);
    return "| " + name + " | " + Num(hours > 0 ? static_cast<double>(moments) / hours : 0.0, "%.1f") + " | " +
           Num(Quantile(all, 0.5), "%.0f") + " | " + Num(Quantile(all, 0.9), "%.0f") + " | " +
           Num(all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()), "%.0f") + " | " +
           Num(Quantile(longest, 0.5), "%.0f") + " |\n";
}

}  // namespace

// The judging is done by CheckTargets on the figures FiguresOf draws from the runs; this only lays
// the results out, with a missed target in bold.
std::string TargetsSection(const std::vector<LabRun>& runs) {
    std::string md = "\n## Targets\n\nWhat the table is tuned for (game/lab/economy_targets.hpp says why).\n\n"
                     "| figure | target | measured | met |\n|---|---|---|---|\n";
    for (const TargetCheck& c : CheckTargets(FiguresOf(runs)))
        md += "| " + c.figure + " | " + c.target + " | " + c.measured + " | " + (c.met ? "yes" : "**no**") + " |\n";
    return md;
}

// Appends the sections in a fixed order to one string, each computed afresh from the tallies. No
// runs gives an empty string, without even the headings.
std::string DesignSections(const std::vector<LabRun>& runs) {
    std::string md;
    if (runs.empty()) return md;
    const double hours = TotalHours(runs);

    md += "\n## Return by time into the run\n\nCredited / dropped in each 5 game minutes, all runs pooled, and the "
          "spread of the runs' own figures.\n\n| minutes | dropped | credited | pooled | median run | 10th-90th |\n"
          "|---|---|---|---|---|---|\n";
    // The longest droppedBySlice among the runs sets the number of rows. Shorter runs add zeros to
    // the later rows, so those rows rest on fewer runs.
    size_t slices = 0;
    for (const LabRun& r : runs) slices = std::max(slices, r.tally.droppedBySlice.size());
    for (size_t s = 0; s < slices; ++s) {
        // Two views of the same slice: d and c pool the coins, perRun keeps each run's own ratio.
        // If one run drops 100 and gets 50 back while another drops 300 and gets 270, the pooled
        // figure is 320 / 400 = 0.8, but the runs' own figures are 0.5 and 0.9.
        int64_t d = 0, c = 0;
        std::vector<double> perRun;
        for (const LabRun& r : runs) {
            // The slice lists grow only as far as their last event, so the two can differ in
            // length within one run as well as between runs. Both need their own bounds check.
            const int64_t rd = s < r.tally.droppedBySlice.size() ? r.tally.droppedBySlice[s] : 0;
            const int64_t rc = s < r.tally.creditedBySlice.size() ? r.tally.creditedBySlice[s] : 0;
            d += rd;
            c += rc;
            // A run that dropped nothing in this slice has no ratio and is left out of the
            // percentiles; counting it as zero would pull them down. Its credits still go into the
            // pooled sum.
            if (rd > 0) perRun.push_back(static_cast<double>(rc) / static_cast<double>(rd));
        }
        // The label is the slice's start and end in minutes: with the 5 minutes named in the
        // heading, index 2 reads 10-15.
        const double from = static_cast<double>(s) * RunTally::SLICE_SECONDS / 60.0;
        md += "| " + Num(from, "%g") + "-" + Num(from + RunTally::SLICE_SECONDS / 60.0, "%g") + " | " + std::to_string(d) +
              " | " + std::to_string(c) + " | " + Num(d ? static_cast<double>(c) / static_cast<double>(d) : 0.0, "%.3f") +
              " | " + Num(Quantile(perRun, 0.5), "%.3f") + " | " + Num(Quantile(perRun, 0.1), "%.3f") + " - " +
              Num(Quantile(perRun, 0.9), "%.3f") + " |\n";
    }

    md += "\n## Stretches between moments\n\nGame seconds from one moment to the next, the run's start and end "
          "included as bounds, all runs pooled; the last column is the median run's longest stretch.\n\n"
          "| moment | per hour | median | 90th | longest | median run's longest |\n|---|---|---|---|---|---|\n";
    // Only this row counts lottery starts as moments. In the other two a lottery shows up solely
    // through its award, at its end, when that is large enough. Here one that pays 10 or more
    // gives two moments, its start and its award.
    md += StretchRow("a lottery or a win of 10+", runs, 10, true);
    md += StretchRow("a win of 100+", runs, 100, false);
    md += StretchRow("a win of 500+", runs, 500, false);

    md += "\n## Awards by source\n\n| source | awards per hour | coins per hour | share of coins | awards of 100+ "
          "per hour |\n|---|---|---|---|---|\n";
    // Indexed by the numeric value of AwardSource, so the enumerators must stay within 0 to
    // AWARD_SOURCES - 1. ParseRunResult rejects other values for awards read from a file.
    std::vector<int64_t> count(AWARD_SOURCES, 0), coins(AWARD_SOURCES, 0), big(AWARD_SOURCES, 0);
    int64_t allCoins = 0, dropped = 0;
    for (const LabRun& r : runs) {
        dropped += r.tally.dropped;
        for (const Award& a : r.tally.awards) {
            const size_t k = static_cast<size_t>(a.source);
            ++count[k];
            coins[k] += a.coins;
            if (a.coins >= 100) ++big[k];
            allCoins += a.coins;
        }
    }
    // A source that never paid still gets its row, so tables of different batches line up. The
    // share is guarded because a batch may hold no awards at all.
    for (int k = 0; k < AWARD_SOURCES; ++k)
        md += std::string("| ") + AwardSourceName(static_cast<AwardSource>(k)) + " | " +
              Num(static_cast<double>(count[static_cast<size_t>(k)]) / hours, "%.1f") + " | " +
              Num(static_cast<double>(coins[static_cast<size_t>(k)]) / hours, "%.0f") + " | " +
              Num(allCoins ? 100.0 * static_cast<double>(coins[static_cast<size_t>(k)]) / static_cast<double>(allCoins) : 0.0,
                  "%.1f %%") +
              " | " + Num(static_cast<double>(big[static_cast<size_t>(k)]) / hours, "%.1f") + " |\n";
    // This sums what the awards were worth, not the coins credited to the balance, so it can
    // differ from the return by time above.
    md += "\nAwarded coins per coin dropped: " +
          Num(dropped ? static_cast<double>(allCoins) / static_cast<double>(dropped) : 0.0, "%.3f") + ".\n";

    md += "\n## Time frozen by lotteries\n\n| lottery | ended per hour | seconds each | frozen share of play | paid "
          "nothing |\n|---|---|---|---|---|\n";
    // LotteryKinds sets the rows and their order; a kind in the tallies that it does not list is
    // not shown. The maps are searched with find because the runs are const and a kind that did
    // not occur has no entry.
    for (const std::string& kind : LotteryKinds()) {
        double seconds = 0.0;
        int64_t ended = 0, nothing = 0;
        for (const LabRun& r : runs) {
            if (auto it = r.tally.frozenSeconds.find(kind); it != r.tally.frozenSeconds.end()) seconds += it->second;
            if (auto it = r.tally.lotteriesEnded.find(kind); it != r.tally.lotteriesEnded.end()) ended += it->second;
            if (auto it = r.tally.lotteriesPaidNothing.find(kind); it != r.tally.lotteriesPaidNothing.end()) nothing += it->second;
        }
        // For example, 6 lotteries that froze 180 s in 2 pooled hours give 3.0 ended per hour,
        // 30.0 seconds each and a frozen share of 180 / 7200 = 2.5 %.
        md += "| " + kind + " | " + Num(static_cast<double>(ended) / hours, "%.1f") + " | " +
              Num(ended ? seconds / static_cast<double>(ended) : 0.0, "%.1f") + " | " +
              Num(100.0 * seconds / (hours * 3600.0), "%.1f %%") + " | " +
              Num(ended ? 100.0 * static_cast<double>(nothing) / static_cast<double>(ended) : 0.0, "%.0f %%") + " |\n";
    }

    std::vector<double> minutes;
    int64_t refills = 0, runsRefilled = 0, atLow = 0;
    for (const LabRun& r : runs) {
        // Each minute is one sample of equal weight, so the percentiles describe time spent at a
        // balance, and longer runs count for more.
        for (int64_t b : r.tally.balanceByMinute) {
            minutes.push_back(static_cast<double>(b));
            if (b <= LOW_BALANCE) ++atLow;
        }
        refills += r.tally.refills;
        // Counts runs where the line before counts refills: a run refilled three times adds 3
        // there and 1 here.
        if (r.tally.refills > 0) ++runsRefilled;
    }
    md += "\n## Balance and refills\n\nThe balance at the end of every game minute, all runs pooled.\n\n"
          "| 10th | 25th | median | 75th | 90th | minutes at " + std::to_string(LOW_BALANCE) +
          " or less | refills per hour | runs with a refill |\n|---|---|---|---|---|---|---|---|\n| ";
    // Each quantile brings its own closing separator, so the next cell has to follow directly. The
    // order must match the heading's first five columns.
    for (double q : {0.1, 0.25, 0.5, 0.75, 0.9}) md += Num(Quantile(minutes, q), "%.0f") + " | ";
    md += Num(minutes.empty() ? 0.0 : 100.0 * static_cast<double>(atLow) / static_cast<double>(minutes.size()), "%.0f %%") +
          " | " + Num(static_cast<double>(refills) / hours, "%.2f") + " | " + std::to_string(runsRefilled) + " of " +
          std::to_string(runs.size()) + " |\n";

    // The first list serves only to count the balls that reached the edge; the times are taken
    // from the second, which also holds the unfinished balls. Without those, the figures would
    // lean towards balls that fell quickly.
    std::vector<double> fell, all;
    size_t left = 0;
    for (const LabRun& r : runs) {
        fell.insert(fell.end(), r.tally.ballSeconds.begin(), r.tally.ballSeconds.end());
        all.insert(all.end(), r.tally.ballSeconds.begin(), r.tally.ballSeconds.end());
        all.insert(all.end(), r.tally.ballSecondsUnfinished.begin(), r.tally.ballSecondsUnfinished.end());
        left += r.tally.ballSecondsUnfinished.size();
    }
    md += "\n## Field balls\n\nGame seconds from the win box to the edge; balls still on the table when a run ended "
          "count their time so far.\n\n| balls | reached the edge | median | 90th | longest |\n|---|---|---|---|---|\n| " +
          std::to_string(all.size()) + " | " + std::to_string(fell.size()) + " (" + std::to_string(left) +
          " still on the table) | " + Num(Quantile(all, 0.5), "%.0f") + " | " + Num(Quantile(all, 0.9), "%.0f") + " | " +
          Num(all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()), "%.0f") + " |\n";
    return md;
}

// Keeps the runs apart, unlike the summary's pooled table. A run gets rows up to the longer of its
// two slice lists, with zero where the other has ended, and no rows if both are empty.
std::string SlicesCsv(const std::vector<LabRun>& runs) {
    std::string out = "seed,from_minute,dropped,credited\n";
    for (const LabRun& r : runs)
        for (size_t s = 0; s < r.tally.droppedBySlice.size() || s < r.tally.creditedBySlice.size(); ++s)
            out += std::to_string(r.seed) + "," + Num(static_cast<double>(s) * RunTally::SLICE_SECONDS / 60.0, "%g") + "," +
                   std::to_string(s < r.tally.droppedBySlice.size() ? r.tally.droppedBySlice[s] : 0) + "," +
                   std::to_string(s < r.tally.creditedBySlice.size() ? r.tally.creditedBySlice[s] : 0) + "\n";
    return out;
}

// Rows are grouped by run, with the awards first and the lottery starts after them, so a reader
// that needs time order has to sort.
std::string MomentsCsv(const std::vector<LabRun>& runs) {
    std::string out = "seed,time,what,coins\n";
    for (const LabRun& r : runs) {
        for (const Award& a : r.tally.awards)
            out += std::to_string(r.seed) + "," + Num(a.time, "%.2f") + "," + AwardSourceName(a.source) + "," +
                   std::to_string(a.coins) + "\n";
        // The coins column is zero because a start pays nothing yet; what the lottery pays appears
        // as an award row at its end.
        for (double t : r.tally.lotteryTimes) out += std::to_string(r.seed) + "," + Num(t, "%.2f") + ",lottery,0\n";
    }
    return out;
}

// The last column tells whole journeys (1) from balls still on the table (0), whose seconds are
// only a lower bound on the full time.
std::string BallsCsv(const std::vector<LabRun>& runs) {
    std::string out = "seed,seconds,reached_edge\n";
    for (const LabRun& r : runs) {
        for (double s : r.tally.ballSeconds) out += std::to_string(r.seed) + "," + Num(s, "%.2f") + ",1\n";
        for (double s : r.tally.ballSecondsUnfinished) out += std::to_string(r.seed) + "," + Num(s, "%.2f") + ",0\n";
    }
    return out;
}

}  // namespace game::lab
