#pragma once
// The balance lab: many seeded autoplay runs of this same executable side by side, each run's event
// log counted into a result file of its own (run-NNNN.result.json), the results gathered into the
// tables and summary.md, and plots drawn over the tables when python3-matplotlib is there. The
// merge alone gathers every result file under a folder, however and wherever the runs were played.
#include <cstdint>
#include <string>

namespace app {

struct LabOptions {
    std::string dir;
    int runs = 32;
    double minutes = 60.0;
    int jobs = 0;          // 0: every core, at most 8
    uint64_t firstSeed = 1;
    std::string build;     // this build's identity: runs left in `dir` by the same build are kept
    bool mergeOnly = false;  // play nothing: gather the result files under `dir`, its subfolders too
};

// The exit status: 0 when every run finished with its ledger balanced.
int RunLab(const LabOptions& options);

}  // namespace app
