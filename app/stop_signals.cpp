#include "app/stop_signals.hpp"

#include <csignal>

namespace app {
namespace {

// Set from the handler: a lock-free atomic and a sig_atomic_t are all a handler may touch.
std::atomic<bool> stopFlag{false};
volatile std::sig_atomic_t received = 0;
static_assert(std::atomic<bool>::is_always_lock_free);

void Note(int signal) {
    received = signal;
    stopFlag.store(true, std::memory_order_relaxed);
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Restart interrupted writes, so a line in flight is finished rather than cut; reset to the
    // default afterwards, so a second signal is not ignored by a run that is stuck.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& StopFlag() { return stopFlag; }

bool StopRequested() { return stopFlag.load(std::memory_order_relaxed); }

int StopSignal() { return static_cast<int>(received); }

int ExitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace app
