#pragma once
// The balance lab's written results: runs.csv (one row per run, the columns fixed so scripts and
// spreadsheets can rely on them; new ones are only ever added at the end), balance.csv (each run's
// balance minute by minute), slices.csv, moments.csv and balls.csv (for the plots) and summary.md
// (the targets, medians and spreads across the runs).
#include <cstdint>
#include <string>
#include <vector>

#include "game/lab/run_tally.hpp"

namespace game::lab {

struct LabRun {
    uint64_t seed = 0;
    RunTally tally;
};

// The places coins are lost and the lottery kinds, in the order of their columns.
const std::vector<std::string>& LossPlaces();
const std::vector<std::string>& LotteryKinds();

std::string RunsCsvHeader();
std::string RunsCsvRow(const LabRun& run);
std::string BalanceCsv(const std::vector<LabRun>& runs);

struct PercentileSpread {
    double median = 0.0, low = 0.0, high = 0.0;  // low/high: the 10th and 90th percentiles
    double min = 0.0, max = 0.0;
};
// Of an empty list: all zero.
PercentileSpread PercentilesOf(std::vector<double> values);

// `minutes` is what each run was asked to play; `note` is added under the title (how the runs
// were played, what is missing).
std::string SummaryMarkdown(const std::vector<LabRun>& runs, double minutes, const std::string& note);

// The designer's sections of the summary (lab_report_design.cpp): the targets; the return by time,
// the stretches between moments, awards by source, lottery time, balance and refills, field balls.
std::string TargetsSection(const std::vector<LabRun>& runs);
std::string DesignSections(const std::vector<LabRun>& runs);
// The tables the plots are drawn from: per run and 5 minutes the coins dropped and credited; every
// award and lottery start; every field ball's time on the table.
std::string SlicesCsv(const std::vector<LabRun>& runs);
std::string MomentsCsv(const std::vector<LabRun>& runs);
std::string BallsCsv(const std::vector<LabRun>& runs);

// Writes the tables and the summary into `dir`; false with the reason in `error`.
bool WriteLabFiles(const std::string& dir, const std::vector<LabRun>& runs, double minutes, const std::string& note,
                   std::string& error);

}  // namespace game::lab
