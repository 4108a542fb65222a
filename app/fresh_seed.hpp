#pragma once
// A seed for a run that was not given one: different every run, and printed by the caller so
// the run can be replayed with --seed.
#include <cstdint>

namespace app {

uint64_t FreshSeed();

}  // namespace app
