/*
 * Pins down the rules of the shared game state: its starting values, plain setters, win counters,
 * lottery queue and reset. Each test works on the fixture's state object and expects it to start
 * out fresh, so no test depends on what another left behind. The counters saturate at the int32_t
 * limits and ignore coin types they have no slot for. The queue keeps its order and raises
 * canLottaryBufUpdate when it changes, and a reader of that flag has to lower it.
 */
#include "game/state/globals.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "state_reset.hpp"

namespace game {
namespace {

using GlobalsTest = testing::SharedStateTest;

TEST_F(GlobalsTest, FreshStateHasTheInitialValues) {
    EXPECT_EQ(state.wallet.Balance(), 0);
    EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_NORMAL);
    EXPECT_EQ(state.globals.feverTime(), 0);
    EXPECT_EQ(state.globals.ballBuf(), 0);
    EXPECT_EQ(state.globals.fieldBall(), 0);
    EXPECT_EQ(state.globals.bet, 1);
    EXPECT_EQ(state.globals.goalBonus, 0);
    EXPECT_TRUE(state.globals.godHands);
    EXPECT_TRUE(state.globals.canWinCoin);
    EXPECT_FALSE(state.globals.forceFever);
    EXPECT_FALSE(state.globals.forceSeven);
    EXPECT_FALSE(state.globals.canLottaryBufUpdate);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(state.globals.seVolume, 1.0f);
    EXPECT_EQ(state.globals.GetTotalWin(), 0);
    EXPECT_TRUE(state.globals.GetLottaryAll().empty());
    for (bool unlocked : state.globals.isUnlockGame) EXPECT_FALSE(unlocked);
}

TEST_F(GlobalsTest, PlainPropertiesStoreValuesUnchanged) {
    // The bare 2 expected below also pins the number behind SLOT_MODE_SPECIAL, so renumbering the
    // modes fails here.
    state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    state.globals.setFeverTime(-3);
    state.globals.setBallBuf(2'000'000'000);
    state.globals.setFieldBall(7);
    EXPECT_EQ(state.globals.slotMode(), 2);
    EXPECT_EQ(state.globals.feverTime(), -3);
    EXPECT_EQ(state.globals.ballBuf(), 2'000'000'000);
    EXPECT_EQ(state.globals.fieldBall(), 7);
}

TEST_F(GlobalsTest, WinCountersAddWithoutClampingAndSum) {
    state.globals.SetWin(Globals::COIN_1_SILVER, 5);
    state.globals.SetWin(Globals::COIN_5_GOLD, 2);
    EXPECT_EQ(state.globals.GetTotalWin(), 7);
    // Index 0 is the COIN_1_SILVER counter and index 4 the COIN_5_GOLD one: 5 - 5 leaves 0 here,
    // and the next -3 makes the total -3 + 2 = -1.
    state.globals.AddWin(0, -5);
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{0, 0, 0, 0, 2}));
    state.globals.AddWin(0, -3);  // owing a negative amount is allowed
    EXPECT_EQ(state.globals.GetWin(0), -3);
    EXPECT_EQ(state.globals.GetTotalWin(), -1);
}

TEST_F(GlobalsTest, WinArithmeticSaturatesInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    state.globals.SetWin(0, kMax - 1);
    // Only 1 of the 10 fits, so the counter stops at the maximum instead of wrapping to a negative
    // count.
    state.globals.AddWin(0, 10);
    EXPECT_EQ(state.globals.GetWin(0), kMax);
    state.globals.SetWin(1, kMax);
    // Both counters are at the maximum now, so the sum has to saturate as well, not just each
    // counter.
    EXPECT_EQ(state.globals.GetTotalWin(), kMax);
    state.globals.SetWin(0, std::numeric_limits<int32_t>::min());
    state.globals.SetWin(1, 0);
    state.globals.AddWin(0, -1);
    EXPECT_EQ(state.globals.GetWin(0), std::numeric_limits<int32_t>::min());
}

TEST_F(GlobalsTest, CoinTypeOutsideTheCountersIsIgnored) {
    // Valid types are 0 to 4; 5 is the first one past the end, and the negative values would index
    // before the array.
    for (int32_t bad : {-1, 5, 1000, std::numeric_limits<int32_t>::min()}) {
        state.globals.SetWin(bad, 9);
        state.globals.AddWin(bad, 9);
        EXPECT_EQ(state.globals.GetWin(bad), 0) << bad;
    }
    // Still zero, so no bad type was redirected into a real counter.
    EXPECT_EQ(state.globals.GetTotalWin(), 0);
}

TEST_F(GlobalsTest, LotteryQueueIsFirstInFirstOut) {
    state.globals.AddLottary(LotteryKind::BIG_JPC);
    state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::BIG_JPC);
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::BIG_JPC);  // reading does not remove
    EXPECT_EQ(state.globals.GetLottaryAll(),
              (Globals::LotteryQueue{LotteryKind::BIG_JPC, LotteryKind::BINGO_CHANCE, LotteryKind::BINGO_CHANCE}));
    state.globals.DeleteLottary();
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::BINGO_CHANCE);
    // Equal entries are not merged: after BIG_JPC is gone, each BINGO_CHANCE needs its own delete
    // before the queue reads NONE.
    state.globals.DeleteLottary();
    state.globals.DeleteLottary();
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::NONE);
}

TEST_F(GlobalsTest, QueueChangesRaiseTheUpdateFlagEvenWhenAlreadyRaised) {
    state.globals.AddLottary(LotteryKind::SQUARE_JPC);
    EXPECT_TRUE(state.globals.canLottaryBufUpdate);
    state.globals.AddLottary(LotteryKind::SQUARE_JPC);
    EXPECT_TRUE(state.globals.canLottaryBufUpdate);
    // Lowered by hand, since otherwise the flag left over from the adds would hide whether the
    // delete raises it.
    state.globals.canLottaryBufUpdate = false;  // the display redrew
    state.globals.DeleteLottary();
    EXPECT_TRUE(state.globals.canLottaryBufUpdate);
}

TEST_F(GlobalsTest, ReadingOrDeletingFromAnEmptyQueueChangesNothing) {
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::NONE);
    state.globals.DeleteLottary();
    EXPECT_TRUE(state.globals.GetLottaryAll().empty());
    // Deleting from an empty queue is no change, so the flag stays down and asks for no redraw.
    EXPECT_FALSE(state.globals.canLottaryBufUpdate);
}

TEST_F(GlobalsTest, QueueHasNoLengthLimit) {
    for (int i = 0; i < 10'000; ++i) state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    EXPECT_EQ(state.globals.GetLottaryAll().size(), 10'000u);
}

TEST_F(GlobalsTest, ResetRestoresEverything) {
    state.wallet.Set(5, BalanceReason::Grant);
    state.globals.SetWin(3, 4);
    state.globals.AddLottary(LotteryKind::BIG_JPC);
    state.globals.isUnlockGame[42] = true;
    state.globals.bgmVolume = 0.1f;
    state.globals.canWinCoin = false;
    // Assigning a whole new GameState resets the wallet and the globals together, so no field has
    // to be cleared by name.
    state = GameState{};
    EXPECT_EQ(state.wallet.Balance(), 0);
    EXPECT_EQ(state.globals.GetTotalWin(), 0);
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::NONE);
    EXPECT_FALSE(state.globals.isUnlockGame[42]);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 1.0f);
    EXPECT_TRUE(state.globals.canWinCoin);
}

}  // namespace
}  // namespace game
