// The square board's rules written out from their tables: which touches light, what they pay,
// when the chance ends and what the jackpot comes to.
#include "game/lottery/square_rules.hpp"

#include <gtest/gtest.h>

namespace game::square {
namespace {

// Lights panels 0..n-1 once each.
SquareBoard BoardWithLit(int n) {
    SquareBoard board;
    for (int p = 0; p < n; ++p) board.Touch(p);
    return board;
}

TEST(SquareBoard, DarkPanelLightsOnceWhileTheSquareIsOpen) {
    SquareBoard board;
    const PanelLight first = board.Touch(5);
    EXPECT_TRUE(first.lit);
    EXPECT_EQ(first.layer, 1);
    EXPECT_EQ(first.coins, 3);
    // A second touch before completion changes nothing: no coins, so no sound either.
    const PanelLight again = board.Touch(5);
    EXPECT_FALSE(again.lit);
    EXPECT_EQ(again.coins, 0);
    EXPECT_EQ(again.layer, 1);
    EXPECT_EQ(board.HitCounter(), 1);
}

TEST(SquareBoard, FortyPanelsPayAndPostOneHundredTwenty) {
    SquareBoard board;
    int32_t paid = 0;
    for (int p = 0; p < 40; ++p) paid += board.Touch(p).coins;
    for (int p = 0; p < 40; ++p) paid += board.Touch(p).coins;  // touched twice, paid once
    EXPECT_EQ(paid, 120);
    EXPECT_EQ(board.HitCounter(), 40);
    EXPECT_FALSE(board.Complete());
    EXPECT_EQ(ChanceEndPost(board.HitCounter()), -120);
}

TEST(SquareBoard, EveryFullRoundOpensTheNextLayer) {
    SquareBoard board = BoardWithLit(64);
    ASSERT_TRUE(board.Complete());
    // Layer 2 (yellow) for 10 coins, once per panel per round.
    const PanelLight second = board.Touch(7);
    EXPECT_TRUE(second.lit);
    EXPECT_EQ(second.layer, 2);
    EXPECT_EQ(second.coins, 10);
    EXPECT_EQ(PanelColor(second.layer), YELLOW);
    EXPECT_FALSE(board.Touch(7).lit);
    // The other 63 panels catch up: 128 lightings open layer 3, in red, still 10 coins.
    for (int p = 0; p < 64; ++p) {
        if (p != 7) {
            EXPECT_EQ(board.Touch(p).layer, 2) << p;
        }
    }
    EXPECT_EQ(board.HitCounter(), 128);
    const PanelLight third = board.Touch(63);
    EXPECT_EQ(third.layer, 3);
    EXPECT_EQ(third.coins, 10);
    EXPECT_EQ(PanelColor(third.layer), RED);
    EXPECT_EQ(board.HitCounter(), 129);
}

TEST(SquareBoard, IndicesOffTheSquareDoNothing) {
    SquareBoard board;
    for (int p : {-1, 64, 1000}) {
        EXPECT_FALSE(board.Touch(p).lit) << p;
        EXPECT_EQ(board.Layer(p), 0) << p;
    }
    EXPECT_EQ(board.HitCounter(), 0);
}

TEST(SquareBoard, ResetDarkensEveryPanel) {
    SquareBoard board = BoardWithLit(64);
    board.Touch(3);
    board.Reset();
    EXPECT_EQ(board.HitCounter(), 0);
    for (int p = 0; p < 64; ++p) EXPECT_EQ(board.Layer(p), 0) << p;
    EXPECT_EQ(board.Touch(3).coins, 3);
}

TEST(SquareColours, ByLayer) {
    const struct {
        int32_t layer;
        eng::vec4 color;
    } cases[] = {{0, DARK}, {1, RED}, {2, YELLOW}, {3, RED}, {4, YELLOW}, {9, RED}};
    for (const auto& c : cases) EXPECT_EQ(PanelColor(c.layer), c.color) << c.layer;
}

TEST(SquareChance, GoesOnUntilTwoBallsLeaveOrTheSquareIsComplete) {
    const struct {
        int32_t finished, hit;
        bool goesOn;
    } cases[] = {
        {0, 0, true},   {1, 63, true},  {0, 63, true},
        {2, 10, false},                  // both balls out: the chance is over
        {1, 64, false}, {0, 64, false},  // completed with a ball still on the board
        {2, 64, false},                  // completed in the step the second ball left
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChanceGoesOn(c.finished, c.hit), c.goesOn) << c.finished << " out, " << c.hit << " lit";
}

TEST(SquareJackpot, HundredPerBallPlusTenPerLightingPastTheSquare) {
    const struct {
        int32_t totalJP, hit, jackpot;
    } cases[] = {
        {0, 64, 0},
        {1000, 64, 1000},  // ten new balls, nothing lit again
        {1100, 64, 1100},  // and one phase-1 ball still on the board
        {1200, 64, 1200},  // and both
        {1000, 128, 1640},
        {1200, 150, 2060},
    };
    for (const auto& c : cases) EXPECT_EQ(Jackpot(c.totalJP, c.hit), c.jackpot) << c.totalJP << ", " << c.hit;
}

TEST(SquareChance, EndPostIsTheWinAmountOrNothing) {
    EXPECT_EQ(ChanceEndPost(0), std::nullopt);
    EXPECT_EQ(ChanceEndPost(1), -3);
    EXPECT_EQ(ChanceEndPost(63), -189);
}

}  // namespace
}  // namespace game::square
