#pragma once
// Timed sequences: C++20 coroutines hosted by a SequenceRunner (one per component).
//
//   Task<> Blink(SpriteRenderer& lamp) {
//       for (int i = 0; i < 3; ++i) {
//           lamp.visible = !lamp.visible;
//           co_await WaitSeconds(0.25f);
//       }
//   }
//   SequenceHandle handle = StartSequence(Blink(lamp));   // in a component
//
// Rules:
// - A Task is lazy and move-only; the runner owns every root frame. Destroying the runner (its
//   component) or stopping a handle destroys the frames at once, so destructors of locals run:
//   put cleanup in RAII guards, never after the last co_await.
// - Awaiting a Task runs it as a child in the same tick; the parent resumes in the same tick the
//   child returns. Awaiting a SequenceHandle waits for another root sequence, and resumes in the
//   same tick that sequence ends.
// - Waits: WaitSeconds (game time, polled per physics step), WaitRealSeconds (real time, polled per
//   frame), NextFrame, NextStep, WaitUntil (a condition polled once per physics step).
// - g++ 12 miscompiles a co_await whose expression holds a capturing lambda or a brace-initialised
//   aggregate temporary. Bind the lambda to a local first: `auto done = [&] { ... };
//   co_await WaitUntil(done);`. The awaiters here are classes with constructors for that reason.
//
// No symmetric transfer: every resumption goes through the runner's drain loop, so the web build
// needs no tail-call support.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"

namespace eng {

class SequenceRunner;

namespace detail {

enum class WaitKind : uint8_t { Ready, NextFrame, NextStep, GameTime, RealTime, Until, Join, Finished };

// One root sequence: its frame, the innermost frame to resume, and what it waits for.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
    SequenceRunner* runner = nullptr;
    std::coroutine_handle<> root;  // owned: destroyed by SequenceRunner::Finish
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::Ready;
    uint64_t issuedAt = 0;  // step or frame number the wait began in
    double deadline = 0.0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool abandoned = false;  // its scene is being torn down: resume nobody on its account
    std::exception_ptr error;
    std::vector<std::weak_ptr<SequenceState>> joiners;

    bool Done() const { return wait == WaitKind::Finished; }
};

struct PromiseBase {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) {
                p.state->leaf = p.continuation;
                p.state->wait = WaitKind::Ready;
            } else {
                p.state->wait = WaitKind::Finished;
                p.state->error = p.error;
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

const Clock& ClockOf(const SequenceState& state);
void ReportUncaught(std::exception_ptr error);

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        template <class U>
        void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            detail::SequenceState* s = parent.promise().state;
            child.promise().state = s;
            child.promise().continuation = parent;
            s->leaf = child;
            s->wait = detail::WaitKind::Ready;
        }
        T await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::PromiseBase {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            detail::SequenceState* s = parent.promise().state;
            child.promise().state = s;
            child.promise().continuation = parent;
            s->leaf = child;
            s->wait = detail::WaitKind::Ready;
        }
        void await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// A weak reference to a root sequence: ask whether it is done, stop it, or await it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceState> s) : state_(std::move(s)) {}

    // True once the sequence returned, was stopped, or its host is gone (or for an empty handle).
    bool IsDone() const;
    void Stop();

    struct Awaiter {
        std::weak_ptr<detail::SequenceState> target;
        bool await_ready() const noexcept;
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            detail::SequenceState* s = h.promise().state;
            s->wait = detail::WaitKind::Join;
            Register(s);
        }
        void await_resume() const noexcept {}
        void Register(detail::SequenceState* waiter) const;
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

private:
    std::weak_ptr<detail::SequenceState> state_;
};

// Waits for game seconds; resumes in the first physics step whose game time reaches the deadline
// (and never in the step it began in).
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::SequenceState* s = h.promise().state;
        const Clock& c = detail::ClockOf(*s);
        s->wait = detail::WaitKind::GameTime;
        s->issuedAt = c.step;
        s->deadline = c.GameTime() + static_cast<double>(seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waits for real seconds, unaffected by the time scale; polled once per frame.
class WaitRealSeconds {
public:
    explicit WaitRealSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::SequenceState* s = h.promise().state;
        const Clock& c = detail::ClockOf(*s);
        s->wait = detail::WaitKind::RealTime;
        s->issuedAt = c.frame;
        s->deadline = c.realTime + static_cast<double>(seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Resumes in the next frame's sequence phase.
class NextFrame {
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::SequenceState* s = h.promise().state;
        s->wait = detail::WaitKind::NextFrame;
        s->issuedAt = detail::ClockOf(*s).frame;
    }
    void await_resume() const noexcept {}
};

// Resumes in the next physics step's sequence phase.
class NextStep {
public:
    NextStep() = default;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::SequenceState* s = h.promise().state;
        s->wait = detail::WaitKind::NextStep;
        s->issuedAt = detail::ClockOf(*s).step;
    }
    void await_resume() const noexcept {}
};

// Polls the condition once per physics step (from the next step on) and resumes when it holds.
// Returns at once, without waiting, if it already holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::SequenceState* s = h.promise().state;
        s->wait = detail::WaitKind::Until;
        s->issuedAt = detail::ClockOf(*s).step;
        s->condition = std::move(condition_);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

// Hosts root sequences. Its owner ticks it: TickStep() in each physics step's sequence phase,
// TickFrame() in each frame's sequence phase. Sequences tick in the order they were started.
class SequenceRunner {
public:
    explicit SequenceRunner(const Clock& clock) : clock_(&clock) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the task at once up to its first wait; returns a handle that may already be done.
    SequenceHandle Start(Task<> task);
    void StopAll();
    // Marks every sequence so that ending it resumes no awaiting sequence: for scene teardown,
    // where the awaiting sequences are about to go too.
    void Abandon();
    void TickStep();
    void TickFrame();
    size_t ActiveCount() const;
    const Clock& GetClock() const { return *clock_; }

    // Resumes a state until it waits, finishes or is stopped; finishes it off in the last two cases.
    static void Drain(const std::shared_ptr<detail::SequenceState>& state);

    static void Finish(const std::shared_ptr<detail::SequenceState>& state);

private:
    void Compact();

    const Clock* clock_;
    std::vector<std::shared_ptr<detail::SequenceState>> states_;
    int ticking_ = 0;
};

}  // namespace eng
