/*
 * Checks the bingo chance's static state: a full reset gives a fresh eight-pocket wheel with no
 * pocket hit, while ResetContinueChance restores the wheel and leaves the pocket fields as they
 * were.
 */
#include "game/lottery/bingo_chance_state.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using Wheel = BingoChanceState::Wheel;

class BingoChanceStateTest : public ::testing::Test {
protected:
    void SetUp() override { BingoChanceState::ResetForTests(); }
    // Static members outlive the fixture, so a wheel set in one test would otherwise reach later
    // tests in the same process.
    void TearDown() override { BingoChanceState::ResetForTests(); }
};

TEST_F(BingoChanceStateTest, StartsWithAFreshWheelAndNoPocket) {
    EXPECT_FALSE(BingoChanceState::isNext);
    EXPECT_EQ(BingoChanceState::hitPocket, -1);
    EXPECT_EQ(BingoChanceState::continueChancePocket, (Wheel{8, 13, 13, 13, 8, 13, 13, 13}));
}

TEST_F(BingoChanceStateTest, ResetGivesTheFreshWheelFromAnyWheel) {
    // The last wheel holds 0, which is no face: the reset must not depend on what was there.
    const Wheel wheels[] = {
        {12, 12, 12, 12, 12, 12, 12, 12},
        {8, 12, 18, 12, 8, 12, 12, 12},
        {0, -1, 99, 13, 13, 13, 13, 13},
    };
    for (const Wheel& wheel : wheels) {
        BingoChanceState::continueChancePocket = wheel;
        BingoChanceState::ResetContinueChance();
        EXPECT_EQ(BingoChanceState::continueChancePocket, (Wheel{8, 13, 13, 13, 8, 13, 13, 13}));
    }
}

TEST_F(BingoChanceStateTest, ResetLeavesThePocketFlagsAlone) {
    BingoChanceState::isNext = true;
    BingoChanceState::hitPocket = -4;  // a grade-up chance granted by the card
    BingoChanceState::ResetContinueChance();
    EXPECT_TRUE(BingoChanceState::isNext);
    EXPECT_EQ(BingoChanceState::hitPocket, -4);
}

TEST_F(BingoChanceStateTest, OnlyWheelFacesAreValid) {
    struct Case { int32_t code; bool valid; };
    // The rejected codes sit beside valid ones (7 and 9 around 8, 11, 19), and -8 shows that the
    // sign counts.
    const Case cases[] = {{8, true},   {12, true}, {13, true}, {18, true}, {0, false}, {7, false},
                          {9, false},  {11, false}, {19, false}, {-8, false}};
    for (const Case& c : cases) EXPECT_EQ(BingoChanceState::IsWheelFace(c.code), c.valid) << c.code;
    EXPECT_TRUE(BingoChanceState::IsValidWheel(BingoChanceState::FRESH_WHEEL));
    // Only the eighth entry is wrong, so a check that stopped early would miss it.
    EXPECT_FALSE(BingoChanceState::IsValidWheel(Wheel{8, 13, 13, 13, 8, 13, 13, 19}));
}

}  // namespace
}  // namespace game
