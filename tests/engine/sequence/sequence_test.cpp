// The sequence runner's contracts: wait granularity, progress loops, children, joins, stopping.
#include "engine/sequence/sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {
namespace {

// Runs coroutine sequences against a clock the tests advance by hand. Steps and Frames move the
// clock first and tick the runner second, so a sequence resumed by the first tick sees step 1. The
// runner and many of the test coroutines share that clock by reference, and the coroutines report
// back by writing the step, a count or a log entry into the test's locals. Step ticks and frame
// ticks are driven apart, which lets a test show which of the two a wait listens to.
class SequenceTest : public ::testing::Test {
protected:
    Clock clock;
    SequenceRunner runner{clock};

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++clock.step;
            runner.TickStep();
        }
    }
    void Frames(int n, float realSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            ++clock.frame;
            clock.realTime += realSeconds;
            runner.TickFrame();
        }
    }
};

Task<> ProgressLoop(float step, std::vector<float>& applied) {
    for (float t = 0.0f; t <= 1.0f; t += step) {
        applied.push_back(t);
        co_await NextStep();
    }
}

TEST_F(SequenceTest, ProgressLoopsApplyAsSinglePrecisionAccumulationDictates) {
    struct Case {
        float step;
        size_t applications;
    };
    // Exact arithmetic would give 21, 101 and 201 applications. Added up in floats, twenty times
    // 0.05f ends just above 1, so the application at t = 1 is lost and 20 remain; the other two
    // sums do not overshoot and keep theirs. Changing the loop to doubles or to a counter would
    // change these numbers.
    for (Case c : {Case{0.05f, 20}, Case{0.01f, 101}, Case{0.005f, 201}}) {
        std::vector<float> applied;
        SequenceHandle h = runner.Start(ProgressLoop(c.step, applied));
        EXPECT_EQ(applied.size(), 1u) << "the first application happens when the sequence starts";
        // Start makes the first application and each step makes one more, so 19 steps would finish
        // the 20 of the first case. The extra steps let the loop leave and show that nothing more
        // is applied.
        Steps(static_cast<int>(c.applications) + 2);
        EXPECT_EQ(applied.size(), c.applications) << "step " << c.step;
        EXPECT_TRUE(h.IsDone());
    }
}

Task<> WaitThenMark(float seconds, uint64_t& resumedAt, const Clock& clock) {
    co_await WaitSeconds(seconds);
    resumedAt = clock.step;
}

TEST_F(SequenceTest, GameTimeWaitsResumeInTheFirstStepThatReachesTheDeadline) {
    struct Case {
        float seconds;
        uint64_t steps;
    };
    // A step is 0.02 s of game time. 0.25 s is 12.5 steps and so resumes in the 13th, while a wait
    // of zero still takes one step.
    for (Case c : {Case{0.1f, 5}, Case{0.25f, 13}, Case{0.02f, 1}, Case{0.0f, 1}, Case{1.0f, 50}}) {
        uint64_t resumedAt = 0;
        const uint64_t start = clock.step;
        // The returned handle is dropped; the runner keeps the sequence going without it.
        runner.Start(WaitThenMark(c.seconds, resumedAt, clock));
        Steps(60);
        EXPECT_EQ(resumedAt - start, c.steps) << c.seconds << " s";
    }
}

TEST_F(SequenceTest, GameTimeWaitsIgnoreFramesAndRealTimeWaitsIgnoreSteps) {
    uint64_t resumedAt = 0;
    runner.Start(WaitThenMark(0.1f, resumedAt, clock));
    Frames(100);
    EXPECT_EQ(resumedAt, 0u);

    bool realDone = false;
    // The flag is a parameter and not a capture: a coroutine frame keeps its parameters, but
    // captures live in the lambda object and are gone if that object dies first.
    auto realWait = [](bool& done) -> Task<> {
        co_await WaitRealSeconds(0.5f);
        done = true;
    };
    runner.Start(realWait(realDone));
    Steps(1000);
    EXPECT_FALSE(realDone);
    // The wait counts from its own start, not from the 100 frames already run. 29 frames come to
    // about 0.483 s, and the 30th reaches 0.5 s.
    Frames(29, 1.0f / 60.0f);
    EXPECT_FALSE(realDone);
    Frames(1, 1.0f / 60.0f);
    EXPECT_TRUE(realDone);
}

Task<int> Child(std::vector<std::string>& log, int value) {
    log.push_back("child start");
    co_await NextStep();
    log.push_back("child end");
    co_return value * 2;
}

Task<> Parent(std::vector<std::string>& log, const Clock& clock, uint64_t& resumedStep) {
    log.push_back("parent start");
    // Awaiting the child runs it at once up to its first wait, so "child start" is logged before
    // any tick. Its co_return value, 21 * 2 = 42, becomes the result of this expression.
    const int v = co_await Child(log, 21);
    resumedStep = clock.step;
    log.push_back("parent got " + std::to_string(v));
}

TEST_F(SequenceTest, ParentResumesInTheSameTickItsChildReturns) {
    std::vector<std::string> log;
    uint64_t resumedStep = 0;
    runner.Start(Parent(log, clock, resumedStep));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent got 42"}));
    EXPECT_EQ(resumedStep, 1u);
}

struct Guard {
    int& released;
    explicit Guard(int& r) : released(r) {}
    ~Guard() { ++released; }
};

// The loop never ends by itself, so this guard is released only when the frame is destroyed from
// outside.
Task<> GuardedChild(int& released) {
    Guard g(released);
    for (;;) co_await NextStep();
}

Task<> GuardedParent(int& released) {
    Guard g(released);
    co_await GuardedChild(released);
}

TEST_F(SequenceTest, StoppingDestroysEveryFrameAndRunsLocalDestructors) {
    int released = 0;
    SequenceHandle h = runner.Start(GuardedParent(released));
    Steps(3);
    EXPECT_EQ(released, 0);
    h.Stop();
    // One guard belongs to the parent's frame and one to the child's. Both are released inside
    // Stop, without waiting for a tick.
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(h.IsDone());
    Steps(3);  // nothing left to resume
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheHostEndsItsSequences) {
    int released = 0;
    SequenceHandle h;
    {
        // The handle is declared outside this block so that it outlives its runner and can still
        // be asked and stopped afterwards.
        SequenceRunner host(clock);
        h = host.Start(GuardedParent(released));
        EXPECT_FALSE(h.IsDone());
    }
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(h.IsDone());
    h.Stop();  // stopping a dead sequence is harmless
}

// The handle comes by reference because it is assigned only after Start returns. The first wait
// makes sure that has happened before Stop is called on it; without it, the body would stop an
// empty handle.
Task<> SelfStopper(SequenceHandle& self, int& after) {
    co_await NextStep();
    self.Stop();
    co_await NextStep();  // the stop takes effect here: never resumed
    ++after;
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
    SequenceHandle self;
    int after = 0;
    self = runner.Start(SelfStopper(self, after));
    Steps(5);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(self.IsDone());
}

Task<> WaitForHandle(SequenceHandle other, const Clock& clock, uint64_t& resumedStep) {
    co_await other;
    resumedStep = clock.step;
}

Task<> StepsThenEnd(int n) {
    for (int i = 0; i < n; ++i) co_await NextStep();
}

TEST_F(SequenceTest, AwaitingAHandleResumesInTheTickTheOtherEnds) {
    // The waiter is started first, so it is ticked before the one it waits for: it must still
    // resume in the same step, not the next.
    SequenceRunner other(clock);
    // Started at step 0, the target resumes in steps 1 and 2 and ends in step 3. By then the
    // waiter's runner has already ticked, so the waiter must be resumed by the target's end.
    SequenceHandle target = other.Start(StepsThenEnd(3));
    uint64_t resumedStep = 0;
    runner.Start(WaitForHandle(target, clock, resumedStep));
    for (int i = 0; i < 5; ++i) {
        ++clock.step;
        runner.TickStep();
        other.TickStep();
    }
    EXPECT_EQ(resumedStep, 3u);

    uint64_t stoppedAt = 0;
    SequenceHandle forever = other.Start(StepsThenEnd(1000));
    runner.Start(WaitForHandle(forever, clock, stoppedAt));
    // Only the waiter's runner is ticked here. The clock reaches step 7, so a match with it cannot
    // come from the initial 0.
    Steps(2);
    forever.Stop();
    EXPECT_EQ(stoppedAt, clock.step) << "stopping the awaited sequence releases its waiter";

    // The clock is at 7, so 99 would remain if the waiter had not run through inside Start.
    uint64_t immediate = 99;
    runner.Start(WaitForHandle(SequenceHandle{}, clock, immediate));
    EXPECT_EQ(immediate, clock.step) << "an empty handle counts as done";
}

TEST_F(SequenceTest, WaitUntilPollsOncePerStepFromTheNextStep) {
    int polls = 0;
    bool open = false;
    bool passed = false;
    auto body = [](int& polls, bool& open, bool& passed) -> Task<> {
        // The predicate is a local of the coroutine, so it stays alive in the frame for as long as
        // the wait polls it.
        auto isOpen = [&] {
            ++polls;
            return open;
        };
        co_await WaitUntil(isOpen);
        passed = true;
    };
    runner.Start(body(polls, open, passed));
    EXPECT_EQ(polls, 1) << "checked once at once";
    Frames(10);
    EXPECT_EQ(polls, 1) << "frames do not poll";
    Steps(3);
    EXPECT_EQ(polls, 4);
    open = true;
    Steps(1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(polls, 5);
}

TEST_F(SequenceTest, AnExceptionEndsOnlyItsSequenceAndIsLogged) {
    std::vector<std::string> lines;
    auto previous = log::SetSink([&](const std::string& l) { lines.push_back(l); });
    auto thrower = []() -> Task<> {
        co_await NextStep();
        throw std::runtime_error("boom");
    };
    SequenceHandle h = runner.Start(thrower());
    int count = 0;
    auto counter = [](int& count) -> Task<> {
        for (;;) {
            ++count;
            co_await NextStep();
        }
    };
    runner.Start(counter(count));
    Steps(3);
    // The sink writes to a local vector and must be gone before that vector is.
    log::SetSink(previous);
    EXPECT_TRUE(h.IsDone());
    // One count comes from the start and three from the steps, so the other sequence lost no tick
    // to the exception.
    EXPECT_EQ(count, 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(SequenceTest, SequencesStartedDuringATickWaitForTheNextOne) {
    std::vector<int> order;
    auto inner = [](std::vector<int>& order) -> Task<> {
        order.push_back(2);
        co_await NextStep();
        order.push_back(4);
    };
    auto outer = [](SequenceRunner& r, std::vector<int>& order, Task<> (*make)(std::vector<int>&)) -> Task<> {
        co_await NextStep();
        order.push_back(1);
        r.Start(make(order));
        order.push_back(3);
    };
    // The plus turns the captureless lambda into the plain function pointer that outer takes.
    // Started inside the tick, inner runs at once to its first wait, which puts 2 between 1 and 3,
    // but it is not resumed in that same tick, so 4 comes a step later.
    runner.Start(outer(runner, order, +inner));
    Steps(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    Steps(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace eng
