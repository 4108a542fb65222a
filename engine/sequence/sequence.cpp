/*
 * Runs root coroutines cooperatively: Start and the two tick methods pick a state that may go on,
 * mark it Ready and pass it to Drain, which resumes the innermost frame until an awaiter records a
 * new wait. Ended and stopped sequences both go through Finish, which frees the frames and drains
 * the sequences that awaited them. Resumed code can start or stop sequences, so finished states
 * stay listed until ticking_ shows that no pass is in progress.
 */
#include "engine/sequence/sequence.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"

namespace eng {
namespace detail {

const Clock& ClockOf(const SequenceState& state) { return state.runner->GetClock(); }

void ReportUncaught(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::Write(std::string("Sequence ended by an exception: ") + e.what());
    } catch (...) {
        log::Write("Sequence ended by an unknown exception");
    }
}

}  // namespace detail

using detail::SequenceState;
using detail::WaitKind;

namespace {
// Small tolerance so that a wait of 0.1 s is five steps, not six, despite binary fractions.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool SequenceHandle::IsDone() const {
    auto s = state_.lock();
    return !s || s->Done();
}

void SequenceHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->Done()) return;
    s->stopRequested = true;
    // A running frame is still on the call stack and can't be destroyed here; the flag makes Drain
    // finish it at its next suspension.
    if (!s->running) SequenceRunner::Finish(s);
}

bool SequenceHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->Done();
}

void SequenceHandle::Awaiter::Register(SequenceState* waiter) const {
    if (auto s = target.lock()) s->joiners.push_back(waiter->weak_from_this());
}

SequenceRunner::~SequenceRunner() {
#ifndef NDEBUG
    for (auto& s : states_) assert(!s->running && "a sequence's host was destroyed while it ran");
#endif
    StopAll();
}

SequenceHandle SequenceRunner::Start(Task<> task) {
    auto h = task.Release();
    if (!h) return {};
    auto s = std::make_shared<SequenceState>();
    s->runner = this;
    s->root = h;
    s->leaf = h;
    // Awaiters reach the sequence through the promise, so this must be set before the first
    // resume; child tasks copy it from their parent.
    h.promise().state = s.get();
    s->wait = WaitKind::Ready;
    states_.push_back(s);
    SequenceHandle handle(s);
    ++ticking_;  // keep the list stable while the new sequence runs to its first wait
    Drain(s);
    --ticking_;
    if (ticking_ == 0) Compact();
    return handle;
}

// Awaiting a child moves leaf to the child and its return moves leaf back, both leaving wait at
// Ready, so the loop carries on within the same tick.
void SequenceRunner::Drain(const std::shared_ptr<SequenceState>& s) {
    if (s->running || s->Done()) return;
    s->running = true;
    while (!s->stopRequested && s->wait == WaitKind::Ready) s->leaf.resume();
    s->running = false;
    if (s->stopRequested || s->wait == WaitKind::Finished) Finish(s);
}

void SequenceRunner::Finish(const std::shared_ptr<SequenceState>& s) {
    // Root is emptied and wait set to Finished before the frame is destroyed, so a local's
    // destructor that stops its own handle finds the sequence done.
    std::coroutine_handle<> root = std::exchange(s->root, {});
    s->wait = WaitKind::Finished;
    s->leaf = {};
    s->condition = nullptr;
    // Destroying the root destroys every child frame it awaits, running their locals' destructors.
    if (root) root.destroy();
    if (s->error) {
        detail::ReportUncaught(s->error);
        s->error = nullptr;
    }
    if (s->abandoned) {
        s->joiners.clear();
        return;
    }
    auto joiners = std::move(s->joiners);
    s->joiners.clear();
    for (auto& weak : joiners) {
        auto j = weak.lock();
        // A joiner may have been stopped since it registered.
        if (!j || j->abandoned || j->wait != WaitKind::Join) continue;
        j->wait = WaitKind::Ready;
        Drain(j);
    }
}

void SequenceRunner::StopAll() {
    ++ticking_;
    // The size is read afresh on each turn, so sequences started by destructors or woken joiners
    // are stopped too.
    for (size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (s->Done()) continue;
        s->stopRequested = true;
        if (!s->running) Finish(s);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void SequenceRunner::Abandon() {
    for (auto& s : states_) s->abandoned = true;
}

void SequenceRunner::TickStep() {
    const Clock& c = *clock_;
    ++ticking_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = states_[i];
        if (s->running) continue;
        bool go = false;
        switch (s->wait) {
            case WaitKind::NextStep: go = c.step > s->issuedAt; break;
            // WaitSeconds(0) begun in step 7 has already met its deadline, but the step test holds
            // it until step 8.
            case WaitKind::GameTime: go = c.step > s->issuedAt && c.GameTime() + kTimeEpsilon >= s->deadline; break;
            case WaitKind::Until: go = c.step > s->issuedAt && s->condition(); break;
            default: break;
        }
        if (!go) continue;
        // Cleared before Drain, because the resumed body may reach another WaitUntil and store a
        // new condition.
        s->condition = nullptr;
        s->wait = WaitKind::Ready;
        Drain(s);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void SequenceRunner::TickFrame() {
    const Clock& c = *clock_;
    ++ticking_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = states_[i];
        if (s->running) continue;
        bool go = false;
        switch (s->wait) {
            case WaitKind::NextFrame: go = c.frame > s->issuedAt; break;
            // Here issuedAt holds a frame number, not a step number as in TickStep.
            case WaitKind::RealTime: go = c.frame > s->issuedAt && c.realTime + kTimeEpsilon >= s->deadline; break;
            default: break;
        }
        if (!go) continue;
        s->wait = WaitKind::Ready;
        Drain(s);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

size_t SequenceRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->Done(); }));
}

// Erasing shifts the indexes a pass relies on, so callers check that ticking_ is zero first.
void SequenceRunner::Compact() {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->Done(); }),
                  states_.end());
}

}  // namespace eng
