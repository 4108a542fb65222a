#pragma once
// Runs a piece of code in a child process whose address space is capped, to show that it stays
// within the cap: a decoder believing a lying size would ask for gigabytes and die there. The
// sanitizers reserve terabytes of shadow memory up front, so under them the check is skipped.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCanCapMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kCanCapMemory = false;
#else
inline constexpr bool kCanCapMemory = true;
#endif
#else
inline constexpr bool kCanCapMemory = true;
#endif

// Exits (meant for a death test's child) with 0 when `work` returns true within `extraBytes` more
// address space than the process already has.
inline void RunWithMemoryCap(size_t extraBytes, const std::function<bool()>& work) {
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    if (pages == 0) std::_Exit(3);
    struct rlimit cap {};
    getrlimit(RLIMIT_AS, &cap);
    cap.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
    if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(3);
    std::_Exit(work() ? 0 : 1);
}

}  // namespace test
