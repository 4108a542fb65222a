#pragma once
// CC_CHECK(condition, message): for states that only a wiring mistake can produce (a stale id, a
// missing link, an object used where a template is wanted). It yields the condition, so the caller
// can still step around the fault:
//
//   if (!CC_CHECK(i < bodies_.size(), "body unregistered twice")) return;
//
// A failed check in a debug build logs the message with its file:line and aborts, so the mistake
// is seen where it is made. In a release build it logs once per check site and the game goes on.
#include <string_view>

namespace eng::check {

// Reports a failed check; returns false (after aborting, in a debug build, it does not return).
bool Failed(std::string_view condition, std::string_view message, const char* file, int line);

// Whether a failed check aborts: true in debug builds. Tests may switch it off to see the release
// behaviour.
bool AbortsOnFailure();
void SetAbortOnFailure(bool abort);

// How many failures have been reported (all sites, repeats included), and a fresh start for the
// once-per-site logging: for tests.
int FailureCount();
void ForgetReportedSites();

}  // namespace eng::check

#define CC_CHECK(condition, message) \
    (static_cast<bool>(condition) || ::eng::check::Failed(#condition, (message), __FILE__, __LINE__))
