// The tween's contracts: how many steps it takes, what it applies on each, that it rests exactly on
// the end value, and that a stopped tween leaves its target alone.
#include "engine/sequence/tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math.hpp"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Clock clock;
    SequenceRunner runner{clock};

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++clock.step;
            runner.TickStep();
        }
    }
};

Task<> Record(float from, float to, int steps, ease::Fn ease, std::vector<float>& applied) {
    auto keep = [&applied](float v) { applied.push_back(v); };
    co_await Tween(from, to, steps, ease, keep);
}

// A tween of n steps applies n + 1 values over exactly n steps and ends on the end value, for any
// count (none or fewer means the end value at once).
TEST_F(TweenTest, TakesItsStepsAndEndsOnTheEndValue) {
    struct Case {
        int steps;
        size_t applications;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 2}, Case{20, 21}, Case{100, 101}, Case{201, 202}}) {
        std::vector<float> applied;
        SequenceHandle h = runner.Start(Record(2.0f, 5.0f, c.steps, ease::Linear, applied));
        if (c.steps > 0) {
            EXPECT_EQ(applied.size(), 1u) << c.steps << ": the start value is applied when it starts";
            EXPECT_EQ(applied.front(), 2.0f);
            Steps(c.steps - 1);
            EXPECT_FALSE(h.IsDone()) << c.steps << " steps: ended a step early";
            Steps(1);
        }
        EXPECT_TRUE(h.IsDone()) << c.steps;
        ASSERT_EQ(applied.size(), c.applications) << c.steps;
        EXPECT_EQ(applied.back(), 5.0f) << c.steps;
    }
}

// Where from + (to - from) * 1 rounds off `to` in single precision, or the ease stops short of 1,
// the last value is still exactly the end value.
TEST_F(TweenTest, RestsExactlyOnTheEndValueWhateverTheRounding) {
    const ease::Fn shortOfOne = [](float t) { return t * 0.999f; };
    struct Case {
        float from, to;
        ease::Fn ease;
    };
    for (Case c : {Case{1.1f, 3.3f, ease::Linear}, Case{-2.7f, 0.7f, ease::Linear},
                   Case{-2.7f, 7.9f, ease::InOutCos}, Case{0.0f, 1.0f, shortOfOne}}) {
        std::vector<float> applied;
        runner.Start(Record(c.from, c.to, 7, c.ease, applied));
        Steps(7);
        ASSERT_EQ(applied.size(), 8u);
        EXPECT_EQ(applied.back(), c.to) << c.from << " to " << c.to;
    }
}

// Step k applies the eased progress k / n: the cosine ease is halfway at the middle step and the
// cubic ease-out is past it; both only ever move forward.
TEST_F(TweenTest, AppliesTheEasedProgressOfEachStep) {
    for (ease::Fn ease : {ease::Linear, ease::InOutCos, ease::OutCubic}) {
        std::vector<float> applied;
        runner.Start(Record(0.0f, 10.0f, 10, ease, applied));
        Steps(10);
        ASSERT_EQ(applied.size(), 11u);
        for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(applied[k], 10.0f * ease(k / 10.0f)) << k;
        for (size_t k = 1; k < applied.size(); ++k) EXPECT_GE(applied[k], applied[k - 1]) << k;
    }
    EXPECT_NEAR(ease::InOutCos(0.5f), 0.5f, 1e-6f);
    EXPECT_GT(ease::OutCubic(0.5f), 0.8f);
    for (ease::Fn ease : {ease::Linear, ease::InOutCos, ease::OutCubic}) {
        EXPECT_FLOAT_EQ(ease(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ease(1.0f), 1.0f);
    }
}

// Awaited by a sequence, the tween hands back in the step it ends, so a chain of moves keeps the
// length of its parts; vectors tween like floats.
TEST_F(TweenTest, AwaitedTweensChainWithoutLosingSteps) {
    vec3 position(0.0f);
    uint64_t endedAt = 0;
    auto chain = [&]() -> Task<> {
        auto place = [&position](const vec3& p) { position = p; };
        co_await Tween(vec3(0.0f), vec3(1.0f, 2.0f, -3.0f), 5, ease::OutCubic, place);
        co_await Tween(vec3(1.0f, 2.0f, -3.0f), vec3(-2.7f, 7.9f, 0.7f), 5, ease::Linear, place);
        endedAt = clock.step;
    };
    SequenceHandle h = runner.Start(chain());
    Steps(9);
    EXPECT_FALSE(h.IsDone());
    Steps(1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(endedAt, 10u);
    EXPECT_EQ(position, vec3(-2.7f, 7.9f, 0.7f));
}

// Stopped halfway (a scene change, a skipped animation), it applies nothing more: not even the end
// value, since its target may be gone with its scene.
TEST_F(TweenTest, StoppedTweenLeavesItsTargetAlone) {
    std::vector<float> applied;
    SequenceHandle h = runner.Start(Record(0.0f, 1.0f, 10, ease::Linear, applied));
    Steps(4);
    h.Stop();
    Steps(10);
    ASSERT_EQ(applied.size(), 5u);
    EXPECT_FLOAT_EQ(applied.back(), 0.4f);
}

// The progress form hands the eased progress itself, ending on exactly 1.
TEST_F(TweenTest, ProgressFormEndsOnOne) {
    std::vector<float> applied;
    auto tween = [&]() -> Task<> {
        auto keep = [&applied](float p) { applied.push_back(p); };
        co_await Tween(4, ease::InOutCos, keep);
    };
    runner.Start(tween());
    Steps(4);
    ASSERT_EQ(applied.size(), 5u);
    EXPECT_EQ(applied.front(), 0.0f);
    EXPECT_FLOAT_EQ(applied[2], 0.5f);
    EXPECT_EQ(applied.back(), 1.0f);
}

}  // namespace
}  // namespace eng
