#include "app/process_clock.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace app {

double SecondsSinceProcessStart() {
#if defined(__linux__)
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot; CLOCK_BOOTTIME
    // counts from the same moment.
    if (std::FILE* f = std::fopen("/proc/self/stat", "r")) {
        char buf[1024];
        const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = '\0';
        // The command name (field 2) may hold spaces; the fields after it start past its ')'.
        if (const char* p = std::strrchr(buf, ')')) {
            unsigned long long start = 0;
            int field = 2;
            for (const char* q = p + 1; *q && field < 22; ++q)
                if (*q == ' ') {
                    ++field;
                    if (field == 22) start = std::strtoull(q + 1, nullptr, 10);
                }
            timespec now{};
            const long ticks = sysconf(_SC_CLK_TCK);
            if (start > 0 && ticks > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
                return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
                       static_cast<double>(start) / static_cast<double>(ticks);
        }
    }
#endif
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

}  // namespace app
