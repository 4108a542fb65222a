#pragma once
// The balance lab: many seeded autoplay runs of this same executable side by side, their event
// logs counted into runs.csv, balance.csv and summary.md, and plots drawn over the tables when
// python3-matplotlib is there.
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
};

// The exit status: 0 when every run finished with its ledger balanced.
int RunLab(const LabOptions& options);

}  // namespace app
