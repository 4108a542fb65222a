#include "engine/core/check.hpp"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.hpp"

namespace eng::check {
namespace {

#ifdef NDEBUG
constexpr bool kAbortByDefault = false;
#else
constexpr bool kAbortByDefault = true;
#endif

std::atomic<bool> abortOnFailure{kAbortByDefault};
std::atomic<int> failures{0};

// Sites already reported: a check that fails every step must not flood the log. Keyed by the
// file name's address and the line, which identify a site for the life of the process.
std::mutex sitesMutex;
std::set<std::pair<const char*, int>> reportedSites;

bool FirstAt(const char* file, int line) {
    std::lock_guard<std::mutex> lock(sitesMutex);
    return reportedSites.insert({file, line}).second;
}

}  // namespace

bool Failed(std::string_view condition, std::string_view message, const char* file, int line) {
    failures.fetch_add(1);
    const bool abort = abortOnFailure.load();
    if (abort || FirstAt(file, line)) {
        std::string text = "Check failed at ";
        text += file;
        text += ':';
        text += std::to_string(line);
        text += ": ";
        text += message;
        text += " (";
        text += condition;
        text += ')';
        log::Write(text);
    }
    if (abort) std::abort();
    return false;
}

bool AbortsOnFailure() { return abortOnFailure.load(); }
void SetAbortOnFailure(bool abort) { abortOnFailure.store(abort); }
int FailureCount() { return failures.load(); }

void ForgetReportedSites() {
    std::lock_guard<std::mutex> lock(sitesMutex);
    reportedSites.clear();
}

}  // namespace eng::check
