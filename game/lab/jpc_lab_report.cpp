/*
 * Turns the results of the two machine labs into printed tables and a return code. RunJpcLab picks
 * the lab by machine name, runs it, hands the result to its printer and then judges it. The
 * printers share three helpers: one condenses a list to a line, one writes a count with its share,
 * one describes the slow end of a list of durations. Empty lists and zero totals still print, as
 * "-" or 0.0%.
 */
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "game/lab/jpc_lab.hpp"

namespace game::lab {

namespace {

// Sorts its own copy, so the caller's list keeps its per-lottery order. The median is the element
// at size / 2, with no averaging: of 4 values it is the third smallest. Every figure is passed as
// a double, so the format must be a floating one such as "%.0f", even for lists of int.
template <class T>
std::string Spread(std::vector<T> values, const char* format) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    char buf[200];
    const std::string f = std::string("min ") + format + ", median " + format + ", mean " + format + ", max " + format;
    std::snprintf(buf, sizeof buf, f.c_str(), static_cast<double>(values.front()),
                  static_cast<double>(values[values.size() / 2]), mean, static_cast<double>(values.back()));
    return buf;
}

std::string Percent(int part, int whole) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d (%.1f%%)", part, whole > 0 ? 100.0 * part / whole : 0.0);
    return buf;
}

// The long end of a spread of durations: its 90th percentile and how many ran past `limit`.
std::string Tail(std::vector<double> values, double limit) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    // upper_bound finds the first value above the limit, so a lottery of exactly the limit is not
    // counted as over.
    const auto over = static_cast<int>(values.end() - std::upper_bound(values.begin(), values.end(), limit));
    char buf[120];
    // The index size * 9 / 10 stays below the size: 10 values give index 9, the largest, and 1000
    // give index 900.
    std::snprintf(buf, sizeof buf, "p90 %.1f, over %.0f s %s", values[values.size() * 9 / 10], limit,
                  Percent(over, static_cast<int>(values.size())).c_str());
    return buf;
}

}  // namespace

void PrintSquareLab(const SquareLabResult& r, std::ostream& out) {
    out << "square: " << r.lotteries << " lotteries\n";
    out << "  square completed      " << Percent(r.completed, r.lotteries);
    // With nothing completed there is no rate to print and the division would be by zero; 8 of
    // 1000 prints one lottery in 125.0.
    if (r.completed > 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, ", one lottery in %.1f", static_cast<double>(r.lotteries) / r.completed);
        out << buf;
    }
    out << "\n";
    // How the chances that fell short ended: the last dark panels are the drama.
    int buckets[5] = {0, 0, 0, 0, 0};
    // Tested from the top down, so the first bound reached decides: 62 fails 64, passes 60 and
    // counts under 60-63.
    for (int lit : r.chanceLit) {
        if (lit >= 64) ++buckets[4];
        else if (lit >= 60) ++buckets[3];
        else if (lit >= 50) ++buckets[2];
        else if (lit >= 40) ++buckets[1];
        else ++buckets[0];
    }
    out << "  panels lit in chance  " << Spread(r.chanceLit, "%.0f") << "\n";
    out << "    <40 " << buckets[0] << ", 40-49 " << buckets[1] << ", 50-59 " << buckets[2] << ", 60-63 " << buckets[3]
        << ", 64 " << buckets[4] << "\n";
    out << "  coins paid            " << Spread(r.coins, "%.0f") << "\n";
    out << "  square jackpots       " << Spread(r.jackpots, "%.0f") << "\n";
    out << "  lottery game seconds  " << Spread(r.seconds, "%.1f") << "\n";
    out << "                        " << Tail(r.seconds, 120.0) << ", front gate dropped " << r.gateOpened << "\n";
    PrintTapShare(r.taps, out);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.3f", r.wallSecondsPerLottery);
    out << "  wall seconds/lottery  " << buf << "\n";
    out << "  balls out " << r.ballsOut << ", escaped (not by the drain) " << r.escaped << ", stuck lotteries "
        << r.stuck << "\n";
}

void PrintBigReelLab(const BigReelLabResult& r, std::ostream& out) {
    out << "big: " << r.lotteries << " lotteries, " << r.landed << " landed\n";
    const char* names[] = {"NONE", "WIN100", "WIN200", "CJPC", "JACKPOT"};
    // Starts at 1 to leave out NONE. The names array has five entries, so byDividend must not grow
    // past it without a new name. Shares are of the landed balls, not of all lotteries. The
    // padding needs names of at most 9 characters, as a longer one would wrap the unsigned
    // subtraction.
    for (size_t d = 1; d < r.byDividend.size(); ++d)
        out << "  " << names[d] << std::string(9 - std::string(names[d]).size(), ' ') << Percent(r.byDividend[d], r.landed)
            << "\n";
    out << "  by pocket            ";
    for (int c : r.byPocket) out << " " << c;
    out << "\n";
    out << "  jackpot values        " << Spread(r.jackpots, "%.0f") << "\n";
    out << "  landing seconds       " << Spread(r.landSeconds, "%.2f") << "\n";
    out << "                        " << Tail(r.landSeconds, 30.0) << "\n";
    out << "  coins paid            " << Spread(r.coins, "%.0f") << "\n";
    PrintTapShare(r.taps, out);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.3f", r.wallSecondsPerLottery);
    out << "  wall seconds/lottery  " << buf << "\n";
    out << "  stuck " << r.stuck << ", touched a second pocket " << r.doubleEntry << "\n";
}

int RunJpcLab(const std::string& machine, const JpcLabOptions& options, std::ostream& out) {
    if (machine == "square") {
        const SquareLabResult r = RunSquareLab(options);
        PrintSquareLab(r, out);
        // The table is already printed by now, so a failing run still shows its figures.
        return r.stuck == 0 && r.escaped == 0 ? 0 : 1;
    }
    if (machine == "big") {
        const BigReelLabResult r = RunBigReelLab(options);
        PrintBigReelLab(r, out);
        return r.stuck == 0 && r.doubleEntry == 0 ? 0 : 1;
    }
    out << "unknown machine: " << machine << " (square, big)\n";
    return 2;
}

}  // namespace game::lab
