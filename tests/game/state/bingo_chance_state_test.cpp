/*
 * Checks the wheel state by itself, with no engine or scene: values are set, a reset or a check is
 * called, and the fields are read back. A reset rewrites the eight wheel slots and nothing else.
 * Each test gets a newly built state, so their order does not matter.
 */
#include "game/state/bingo_chance_state.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using Wheel = BingoChanceState::Wheel;

class BingoChanceStateTest : public ::testing::Test {
protected:
    BingoChanceState state;  // as a fresh run has it
};

TEST_F(BingoChanceStateTest, StartsWithAFreshWheelAndNoPocket) {
    EXPECT_FALSE(state.isNext);
    EXPECT_EQ(state.hitPocket, -1);
    EXPECT_EQ(state.continueChancePocket, (Wheel{8, 13, 13, 13, 8, 13, 13, 13}));
}

TEST_F(BingoChanceStateTest, ResetGivesTheFreshWheelFromAnyWheel) {
    // The last wheel holds codes that are no faces at all: a reset overwrites every slot without
    // judging what was there.
    const Wheel wheels[] = {
        {12, 12, 12, 12, 12, 12, 12, 12},
        {8, 12, 18, 12, 8, 12, 12, 12},
        {0, -1, 99, 13, 13, 13, 13, 13},
    };
    for (const Wheel& wheel : wheels) {
        state.continueChancePocket = wheel;
        state.ResetContinueChance();
        EXPECT_EQ(state.continueChancePocket, (Wheel{8, 13, 13, 13, 8, 13, 13, 13}));
    }
}

TEST_F(BingoChanceStateTest, ResetLeavesThePocketFlagsAlone) {
    // Both fields are moved off their starting values, so a reset that touched either would show.
    state.isNext = true;
    state.hitPocket = -4;  // a grade-up chance granted by the card
    state.ResetContinueChance();
    EXPECT_TRUE(state.isNext);
    EXPECT_EQ(state.hitPocket, -4);
}

TEST_F(BingoChanceStateTest, OnlyWheelFacesAreValid) {
    struct Case { int32_t code; bool valid; };
    // The faces are a set, not a range: 9 and 11 lie between valid codes and are still refused.
    const Case cases[] = {{8, true},   {12, true}, {13, true}, {18, true}, {0, false}, {7, false},
                          {9, false},  {11, false}, {19, false}, {-8, false}};
    for (const Case& c : cases) EXPECT_EQ(BingoChanceState::IsWheelFace(c.code), c.valid) << c.code;
    EXPECT_TRUE(BingoChanceState::IsValidWheel(BingoChanceState::FRESH_WHEEL));
    // Only the last slot is bad, which catches a check that stops one short.
    EXPECT_FALSE(BingoChanceState::IsValidWheel(Wheel{8, 13, 13, 13, 8, 13, 13, 19}));
}

}  // namespace
}  // namespace game
