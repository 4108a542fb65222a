/*
 * Pins the number helpers behind animation and screen layout: easing curves, a Bezier curve that
 * draws on a table of binomials, sprite placement from fractions of the screen, and an array
 * shuffle. They are called statically on plain values, and results are compared with hand-worked
 * numbers or a closed form, with a small tolerance where floats round. Only the shuffle needs
 * something from outside, a random generator, which is seeded here so that each run draws the same
 * numbers.
 */
#include "game/state/facilities.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace game {
namespace {

struct EaseCase {
    float t, start, end, expected;
};

// Takes the curve as a function pointer, so all the eases of this signature share one check. The
// inputs are printed because the cases have no names.
void ExpectEase(float (*ease)(float, float, float), const EaseCase& c) {
    EXPECT_NEAR(ease(c.t, c.start, c.end), c.expected, 1e-5f)
        << "t=" << c.t << " start=" << c.start << " end=" << c.end;
}

TEST(FacilitiesTest, MovePosIsLinearAndClamped) {
    // The last case falls instead of rising: a quarter of the way from 5 to 1 is 5 - 4 * 0.25 = 4.
    for (const EaseCase& c : {EaseCase{-0.1f, 2, 5, 2}, EaseCase{1.5f, 2, 5, 5}, EaseCase{0.5f, 2, 5, 3.5f},
                              EaseCase{0, 2, 5, 2}, EaseCase{1, 2, 5, 5}, EaseCase{0.25f, 5, 1, 4}}) {
        ExpectEase(&Facilities::movePos, c);
    }
}

TEST(FacilitiesTest, MoveSinEasesOutAndClamps) {
    // The quarter sine is quick at first and slow at the end: at t = 0.5 it has reached about 7.07
    // of 10, where a straight line would be at 5.
    for (const EaseCase& c : {EaseCase{-1, 0, 10, 0}, EaseCase{2, 0, 10, 10}, EaseCase{0, 0, 10, 0},
                              EaseCase{1, 0, 10, 10}, EaseCase{0.5f, 0, 10, 10 * std::sin(0.25f * 3.14159265f)}}) {
        ExpectEase(&Facilities::moveSin, c);
    }
}

TEST(FacilitiesTest, MoveCosEasesInAndOutAndClamps) {
    // Half a cosine wave is slow at both ends: at t = 0.25 it is at about 1.46 of 10, behind the
    // 2.5 of a straight line, and it meets the line at the middle.
    for (const EaseCase& c : {EaseCase{0.5f, 0, 10, 5}, EaseCase{0, 0, 10, 0}, EaseCase{1, 0, 10, 10},
                              EaseCase{-0.5f, 0, 10, 0}, EaseCase{1.5f, 0, 10, 10},
                              EaseCase{0.25f, 0, 10, 10 * (1 - std::cos(0.25f * 3.14159265f)) * 0.5f}}) {
        ExpectEase(&Facilities::moveCos, c);
    }
}

TEST(FacilitiesTest, MoveCos2GoesThereAndBackAndReturnsStartOutside) {
    // The peak is at t = 0.5 and the trip ends where it began, so past 1 the value is start (3),
    // not end (7) as with the other eases.
    for (const EaseCase& c : {EaseCase{0, 3, 7, 3}, EaseCase{0.5f, 3, 7, 7}, EaseCase{1, 3, 7, 3},
                              EaseCase{1.2f, 3, 7, 3}, EaseCase{-0.2f, 3, 7, 3}, EaseCase{0.25f, 3, 7, 5}}) {
        ExpectEase(&Facilities::moveCos2, c);
    }
}

TEST(FacilitiesTest, BezierPascalHoldsBinomialsAndZerosAboveTheDiagonal) {
    const auto& p = Facilities::bezierPascal;
    EXPECT_EQ(p[0][0], 1);
    // Row 3 is read one place past its diagonal to show the zero that follows 1, 3, 3, 1.
    EXPECT_EQ((std::array<int32_t, 5>{p[3][0], p[3][1], p[3][2], p[3][3], p[3][4]}),
              (std::array<int32_t, 5>{1, 3, 3, 1, 0}));
    EXPECT_EQ(p[11][5], 462);
    EXPECT_EQ(p[11][11], 1);
    for (size_t n = 0; n < 12; ++n) {
        for (size_t k = n + 1; k < 12; ++k) EXPECT_EQ(p[n][k], 0) << n << "," << k;
    }
}

TEST(FacilitiesTest, MoveBezierMatchesItsClosedForm) {
    struct Case { int order; float t, start, end, expected; };
    // The curve equals start + (end - start) * (1 - (1 - t)^order). Order 3 at t = 0.5 gives 1 -
    // 0.125 = 0.875; at t = 2 it gives 1 - (-1) = 2, and at t = -1 it gives 1 - 8 = -7. Order 0
    // has no pull towards the end and stays at start.
    const Case cases[] = {
        {3, 0, 1, 3, 1},       {3, 1, 1, 3, 3},       {3, 0.5f, 0, 1, 0.875f},
        {0, 0.7f, 4, 9, 4},    {1, 0.25f, 0, 8, 2},   {11, 1, 2, 6, 6},
        {11, 0, 2, 6, 2},
        // Not clamped: outside [0, 1] the polynomial extrapolates.
        {3, 2, 0, 1, 2},       {3, -1, 0, 1, -7},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Facilities::moveBezier(c.order, c.t, c.start, c.end), c.expected, 1e-4f)
            << "order " << c.order << " t " << c.t;
    }
    // Covers every order the table has a row for, at points inside the range, where all the
    // binomials of a row count.
    for (int order = 0; order <= 11; ++order) {
        for (float t : {0.1f, 0.33f, 0.9f}) {
            const float closed = 2 + (5 - 2) * (1 - std::pow(1 - t, static_cast<float>(order)));
            EXPECT_NEAR(Facilities::moveBezier(order, t, 2, 5), closed, 1e-4f) << order << " " << t;
        }
    }
}

TEST(FacilitiesTest, MoveBezierRejectsOrdersOutsideTheTable) {
    // Between 0 and 1 the curve cannot reach -1 at t = 0.5, so this value can only be the refusal.
    for (int order : {-1, 12, 100, -100}) EXPECT_EQ(Facilities::moveBezier(order, 0.5f, 0, 1), -1.0f) << order;
}

TEST(FacilitiesTest, ProgressLoopStepsAccumulateInSinglePrecision) {
    // The animations depend on how many times a float progress loop runs.
    struct Case { float step; int applications; };
    // By exact sums a step of 0.05 would run 21 times, from 0 up to and including 1. In floats the
    // twentieth sum lands just above 1, so the loop ends after 20. The other two steps do get
    // their last pass, 101 and 201. Working t out as count * step could change these numbers.
    for (const Case& c : {Case{0.05f, 20}, Case{0.01f, 101}, Case{0.005f, 201}}) {
        int count = 0;
        for (float t = 0; t <= 1; t += c.step) ++count;
        EXPECT_EQ(count, c.applications) << c.step;
    }
}

TEST(FacilitiesTest, SpriteLayoutUsesTheScreenSize) {
    const glm::vec2 screen{1080, 1920};
    // The width is half of 1080, and the height follows the sprite's own proportions: 540 * 100 /
    // 200 = 270.
    EXPECT_EQ(Facilities::getSpriteSizeY({200, 100}, 0.5f, screen), glm::vec2(540, 270));
    // A sprite of no width has no proportions to keep; its height comes out as 0 instead of a
    // division by zero.
    EXPECT_EQ(Facilities::getSpriteSizeY({0, 100}, 0.5f, screen), glm::vec2(540, 0));
    EXPECT_EQ(Facilities::getSpritePos(0.25f, 0.5f, screen), glm::vec3(270, 960, 0));
    // Three items 100 px wide centred on x = 540: centres 440, 540, 640.
    EXPECT_EQ(Facilities::getSpriteCenterPos(100, 0.1f, 3, 1, screen).x, 440);
    EXPECT_EQ(Facilities::getSpriteCenterPos(100, 0.1f, 3, 2, screen).x, 540);
    // Items are counted from 1, so the third of three is the last; y is 0.1 of the height 1920.
    EXPECT_EQ(Facilities::getSpriteCenterPos(100, 0.1f, 3, 3, screen), glm::vec3(640, 192, 0));
}

TEST(FacilitiesTest, ShuffleKeepsTheElementsAndReturnsTheSameArray) {
    eng::Random rng(7);
    std::vector<int> empty;
    // Addresses are compared, not contents: the array is shuffled in place and handed back by
    // reference, even when it is empty.
    EXPECT_EQ(&Facilities::ShuffleArray(empty, rng), &empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> one{42};
    EXPECT_EQ(Facilities::ShuffleArray(one, rng), std::vector<int>{42});

    std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Facilities::ShuffleArray(many, rng);
    // The new order is left unchecked; sorting a copy shows that no element was lost or doubled.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(FacilitiesTest, ShuffleDrawsFromTheWholeArrayForEveryIndex) {
    // The whole-array draw makes 3^3 = 27 equally likely draw sequences, which fall on the six
    // orders of {0, 1, 2} 5, 5, 5, 4, 4, 4 times; a draw over [i, n) would give each order 1/6.
    eng::Random rng(12345);
    std::map<std::vector<int>, int> counts;
    constexpr int kRuns = 54000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> v{0, 1, 2};
        Facilities::ShuffleArray(v, rng);
        ++counts[v];
    }
    const std::map<std::vector<int>, int> waysOutOf27 = {
        {{1, 2, 0}, 5}, {{1, 0, 2}, 5}, {{0, 2, 1}, 5}, {{2, 0, 1}, 4}, {{2, 1, 0}, 4}, {{0, 1, 2}, 4}};
    for (const auto& [order, ways] : waysOutOf27) {
        // The shares are 5/27 = 0.185 and 4/27 = 0.148. Both lie about 0.0185 from an even 1/6,
        // well outside the tolerance of 0.007, so a shuffle that gave every order the same chance
        // would fail here.
        EXPECT_NEAR(counts[order] / double(kRuns), ways / 27.0, 0.007)
            << order[0] << order[1] << order[2];
    }
}

}  // namespace
}  // namespace game
