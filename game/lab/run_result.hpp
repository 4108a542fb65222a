#pragma once
// One lab run's result file: the run's tally as one JSON object, small enough that thousands of
// seeds played anywhere (another host, a batch system's array task) can be gathered into one
// report. The event log stays the record of what happened; this is what the report needs of it.
#include <string>

#include "game/lab/lab_report.hpp"

namespace game::lab {

// Bumped whenever a field changes meaning; a file of another version is not merged.
inline constexpr int RUN_RESULT_VERSION = 1;

std::string RunResultJson(const LabRun& run);
// False when the text is not a result file of this version.
bool ParseRunResult(const std::string& text, LabRun& run);

}  // namespace game::lab
