// How a draw presents its outcome: faces, stop patterns and the re-slot's first face.
#include <array>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/attractions/slot_faces.hpp"

namespace game {
namespace {

TEST(SlotFacesTest, LosingDrawsShowNoThreeOfAKindAndNeverReachOnTheBall) {
    eng::Random rng(11);
    // Indexed by the numeric value of SlotStopPattern, so the checks at the end depend on the
    // enum's order: 1 plain, 2 reach, 3 middle re-spin, 4 right re-spin.
    std::array<int, 5> patterns{};
    for (int mode : {0, 1, 2}) {
        for (int i = 0; i < 20000; ++i) {
            const SlotPresentation p = ChooseSlotFaces(0, mode, rng);
            const int a = p.slotCardFake1, b = p.slotCardFake2, c = p.slotCardFake3;
            // Two equal faces are allowed on a loss, three are not: 4 4 7 passes, 4 4 4 would look
            // like a win.
            ASSERT_FALSE(a == b && b == c) << a;
            EXPECT_FALSE(p.isReSlot);
            for (int f : {a, b, c}) {
                ASSERT_GE(f, 1);
                ASSERT_LE(f, 10);
            }
            switch (p.pattern) {
                case SlotStopPattern::Reach:
                case SlotStopPattern::MiddleRespin:
                    // The outer cards agree and the middle misses.
                    EXPECT_EQ(a, c);
                    // For example 6 3 6. The matching pair is never 10, the ball's face, so a near
                    // miss never teases a ball.
                    EXPECT_NE(b, a);
                    EXPECT_NE(a, 10);
                    break;
                case SlotStopPattern::RightRespin:
                    EXPECT_EQ(a, b);
                    EXPECT_NE(c, a);
                    EXPECT_NE(a, 10);
                    break;
                case SlotStopPattern::Plain: break;
            }
            // Modes 1 and 2 skip the suspense patterns altogether, which is why only mode 0 is
            // tallied and each share is divided by 20000.
            if (mode != 0) {
                EXPECT_EQ(p.pattern, SlotStopPattern::Plain);
            }
            if (mode == 0) ++patterns[static_cast<size_t>(p.pattern)];
        }
    }
    // e in [0, 100): 21 reach, 10 middle re-spin, 10 right re-spin, 59 plain.
    EXPECT_NEAR(patterns[2] / 20000.0, 0.21, 0.015);
    // At a share of 0.10 the sampling error over 20000 draws is about 0.002, so the tolerance
    // leaves more than five times that.
    EXPECT_NEAR(patterns[3] / 20000.0, 0.10, 0.012);
    EXPECT_NEAR(patterns[4] / 20000.0, 0.10, 0.012);
    EXPECT_NEAR(patterns[1] / 20000.0, 0.59, 0.015);
}

TEST(SlotFacesTest, WinningDrawsShowTheOutcomeOrReSlotFromAnEvenFace) {
    struct Case {
        int32_t win;
        std::array<bool, 11> firstFaces;  // allowed first faces of a re-slot
    };
    // The position in each list is the face number, and entries left out are false. An even win
    // allows the even faces up to itself, so 6 gives 2, 4 and 6; the odd wins allow 2, 4, 6 and 8.
    const Case cases[] = {
        {2, {false, false, true}},
        {4, {false, false, true, false, true}},
        {6, {false, false, true, false, true, false, true}},
        {1, {false, false, true, false, true, false, true, false, true}},
        {7, {false, false, true, false, true, false, true, false, true}},
        {9, {false, false, true, false, true, false, true, false, true}},
    };
    eng::Random rng(5);
    for (const Case& c : cases) {
        int reslots = 0;
        std::array<bool, 11> seen{};
        for (int i = 0; i < 6000; ++i) {
            const SlotPresentation p = ChooseSlotFaces(c.win, 0, rng);
            EXPECT_NE(p.pattern, SlotStopPattern::Plain) << c.win;
            EXPECT_EQ(p.slotCardFake1, p.slotCardFake2);
            EXPECT_EQ(p.slotCardFake2, p.slotCardFake3);
            if (!p.isReSlot) {
                // Without a re-slot the three equal cards are already the outcome; with one they
                // show only the starting face, so the check for the outcome is skipped.
                EXPECT_EQ(p.slotCardFake1, c.win);
                continue;
            }
            ++reslots;
            ASSERT_TRUE(c.firstFaces[static_cast<size_t>(p.slotCardFake1)]) << c.win << " from " << p.slotCardFake1;
            seen[static_cast<size_t>(p.slotCardFake1)] = true;
        }
        EXPECT_NEAR(reslots / 6000.0, 1.0 / 3.0, 0.03) << c.win;
        // Equality works both ways: no forbidden face turned up, and every allowed one did at
        // least once in roughly 2000 re-slots.
        EXPECT_EQ(seen, c.firstFaces) << c.win;
    }
}

TEST(SlotFacesTest, BallAndNonNormalModesNeverReSlotAndStopPlainly) {
    eng::Random rng(8);
    for (int i = 0; i < 3000; ++i) {
        const SlotPresentation ball = ChooseSlotFaces(10, 0, rng);
        EXPECT_FALSE(ball.isReSlot);
        EXPECT_EQ(ball.slotCardFake1, 10);
        for (int mode : {1, 2}) {
            // 1 + i % 9 cycles through the wins 1 to 9, leaving out 10, which is checked
            // separately above in mode 0.
            const SlotPresentation p = ChooseSlotFaces(1 + i % 9, mode, rng);
            EXPECT_FALSE(p.isReSlot);
            EXPECT_EQ(p.pattern, SlotStopPattern::Plain);
            EXPECT_EQ(p.slotCardFake3, 1 + i % 9);
        }
    }
}

TEST(SlotFacesTest, FacesStepRoundAllTen) {
    int face = 7;
    std::array<bool, 11> seen{};
    for (int i = 0; i < 10; ++i) {
        // From 7 the walk goes 8, 9, 10, 1 and on to 7 again, so ten steps must visit each face
        // once and end where they began.
        face = NextSlotFace(face);
        seen[static_cast<size_t>(face)] = true;
    }
    EXPECT_EQ(face, 7);
    for (int f = 1; f <= 10; ++f) EXPECT_TRUE(seen[static_cast<size_t>(f)]) << f;
    EXPECT_EQ(NextSlotFace(10), 1);
    eng::Random rng(2);
    // Repeated because the pick is random: a face that could come up one time in ten would almost
    // surely appear within 500 tries.
    for (int i = 0; i < 500; ++i) EXPECT_NE(OtherSlotFace(4, rng), 4);
}

}  // namespace
}  // namespace game
