#pragma once
// Seconds since this process was started by the system, for start-up figures: on Linux from the
// kernel's record of the start (10 ms steps), elsewhere from the first call.
namespace app {

double SecondsSinceProcessStart();

}  // namespace app
