/*
 * Condenses a set of simulated runs into a few economy figures and holds them against fixed target
 * ranges. FiguresOf pools the runs' tallies, using Quantile for medians and percentiles, and
 * CheckTargets turns the result into rows of label, wanted value, found value and verdict. Nothing
 * is kept between calls.
 */
#include "game/lab/economy_targets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::lab {
namespace {

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string Text(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

std::string Range(const char* format, double low, double high) { return Text(format, low) + " - " + Text(format, high); }

}  // namespace

// Interpolates between the two nearest sorted values. For 1, 2, 4, 10 and q = 0.9 the position is
// 2.7, giving 4 + 6 * 0.7 = 8.2. An empty list gives 0, which reads like a real zero.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const double pos = std::clamp(q, 0.0, 1.0) * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(pos));
    // At q = 1 the position is the last index, and lo + 1 would run past the end.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

EconomyFigures FiguresOf(const std::vector<LabRun>& runs) {
    EconomyFigures f;
    if (runs.empty()) return f;
    const size_t openingSlices = static_cast<size_t>(OPENING_SECONDS / RunTally::SLICE_SECONDS);
    int64_t dropped = 0, credited = 0, openDropped = 0, openCredited = 0;
    std::vector<double> returns, bigWinStretches, longestQuiet, balls;
    for (const LabRun& r : runs) {
        const RunTally& t = r.tally;
        dropped += t.dropped;
        credited += t.credited;
        // A run shorter than the opening has fewer slices, hence the size tests.
        for (size_t s = 0; s < openingSlices; ++s) {
            if (s < t.droppedBySlice.size()) openDropped += t.droppedBySlice[s];
            if (s < t.creditedBySlice.size()) openCredited += t.creditedBySlice[s];
        }
        returns.push_back(t.ReturnToPlayer());
        for (double s : t.StretchesBetween(t.MomentTimes(BIG_WIN, false))) bigWinStretches.push_back(s);
        const std::vector<double> quiet = t.StretchesBetween(t.MomentTimes(NOTABLE_WIN, true));
        // Each run gives one value here, unlike the pooled stretches above. The dereference needs
        // StretchesBetween to return at least one stretch.
        longestQuiet.push_back(*std::max_element(quiet.begin(), quiet.end()));
        balls.insert(balls.end(), t.ballSeconds.begin(), t.ballSeconds.end());
        balls.insert(balls.end(), t.ballSecondsUnfinished.begin(), t.ballSecondsUnfinished.end());
    }
    auto ratio = [](int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0; };
    // Weighted by coins dropped: 50 back from 100 and 900 back from 900 pool to 0.95, not the 0.75
    // average of the two runs.
    f.pooledReturn = ratio(credited, dropped);
    f.lowestRunReturn = *std::min_element(returns.begin(), returns.end());
    f.highestRunReturn = *std::max_element(returns.begin(), returns.end());
    f.openingReturn = ratio(openCredited, openDropped);
    f.laterReturn = ratio(credited - openCredited, dropped - openDropped);
    // Without drops after the opening, laterReturn is merely the 0 from an empty ratio, so
    // CheckTargets must not compare against it.
    f.playedPastOpening = dropped > openDropped;
    f.medianBigWinStretch = Quantile(bigWinStretches, 0.5);
    f.medianLongestQuiet = Quantile(longestQuiet, 0.5);
    f.ballSecondsP90 = Quantile(balls, 0.9);
    return f;
}

std::vector<TargetCheck> CheckTargets(const EconomyFigures& f) {
    std::vector<TargetCheck> checks;
    checks.push_back({"return to player, pooled", Range("%.2f", RETURN_LOW, RETURN_HIGH), Text("%.3f", f.pooledReturn),
                      f.pooledReturn >= RETURN_LOW && f.pooledReturn <= RETURN_HIGH});
    // If the lowest and highest returns are both inside the range, so is every run between them.
    checks.push_back({"return of every run", Range("%.2f", RUN_RETURN_LOW, RUN_RETURN_HIGH),
                      Range("%.3f", f.lowestRunReturn, f.highestRunReturn),
                      f.lowestRunReturn >= RUN_RETURN_LOW && f.highestRunReturn <= RUN_RETURN_HIGH});
    // One-sided: an opening that returns less than the rest passes too.
    if (f.playedPastOpening)
        checks.push_back({"first ten minutes' return above the rest", "at most " + Text("%.2f", OPENING_EXCESS),
                          Text("%.3f", f.openingReturn) + " vs " + Text("%.3f", f.laterReturn),
                          f.openingReturn - f.laterReturn <= OPENING_EXCESS});
    else
        checks.push_back({"first ten minutes' return above the rest", "at most " + Text("%.2f", OPENING_EXCESS),
                          "the runs end within ten minutes", true});
    checks.push_back({"median stretch between wins of " + std::to_string(BIG_WIN) + "+",
                      "at most " + Text("%.0f s", BIG_WIN_STRETCH), Text("%.0f s", f.medianBigWinStretch),
                      f.medianBigWinStretch <= BIG_WIN_STRETCH});
    checks.push_back({"longest stretch without a lottery or a win of " + std::to_string(NOTABLE_WIN) + "+, median run",
                      "at most " + Text("%.0f s", QUIET_STRETCH), Text("%.0f s", f.medianLongestQuiet),
                      f.medianLongestQuiet <= QUIET_STRETCH});
    // The percentile in this label belongs to the 0.9 passed to Quantile in FiguresOf; change both
    // together. Verdicts use the unrounded value, so a figure printed equal to its limit can still
    // fail.
    checks.push_back({"field ball from the win box to the edge, 90th percentile", "at most " + Text("%.0f s", BALL_SECONDS_P90),
                      Text("%.0f s", f.ballSecondsP90), f.ballSecondsP90 <= BALL_SECONDS_P90});
    return checks;
}

}  // namespace game::lab
