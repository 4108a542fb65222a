#include "game/state/game_state.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "state_reset.hpp"

namespace game {
namespace {

using GlobalsTest = testing::SharedStateTest;

TEST_F(GlobalsTest, FreshStateHasTheInitialValues) {
    EXPECT_EQ(ProcessState().globals.coin(), 0);
    EXPECT_EQ(ProcessState().globals.slotMode(), Globals::SLOT_MODE_NORMAL);
    EXPECT_EQ(ProcessState().globals.feverTime(), 0);
    EXPECT_EQ(ProcessState().globals.ballBuf(), 0);
    EXPECT_EQ(ProcessState().globals.fieldBall(), 0);
    EXPECT_EQ(ProcessState().globals.bet, 1);
    EXPECT_EQ(ProcessState().globals.goalBonus, 0);
    EXPECT_TRUE(ProcessState().globals.godHands);
    EXPECT_TRUE(ProcessState().globals.canWinCoin);
    EXPECT_FALSE(ProcessState().globals.forceFever);
    EXPECT_FALSE(ProcessState().globals.forceSeven);
    EXPECT_FALSE(ProcessState().globals.canLottaryBufUpdate);
    EXPECT_FLOAT_EQ(ProcessState().globals.bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(ProcessState().globals.seVolume, 1.0f);
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), 0);
    EXPECT_EQ(Globals::se, nullptr);
    EXPECT_TRUE(ProcessState().globals.GetLottaryAll().empty());
    for (bool unlocked : ProcessState().globals.isUnlockGame) EXPECT_FALSE(unlocked);
}

TEST_F(GlobalsTest, CoinSetterCapsAtMaximumOnly) {
    struct Case { int32_t set; int32_t stored; };
    const Case cases[] = {
        {999'999'999 + 1, 999'999'999},
        {999'999'999, 999'999'999},
        {std::numeric_limits<int32_t>::max(), 999'999'999},
        {-5, -5},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
        {0, 0},
        {100, 100},
    };
    for (const Case& c : cases) {
        ProcessState().globals.setCoin(c.set);
        EXPECT_EQ(ProcessState().globals.coin(), c.stored) << "set " << c.set;
    }
}

TEST_F(GlobalsTest, PlainPropertiesStoreValuesUnchanged) {
    ProcessState().globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    ProcessState().globals.setFeverTime(-3);
    ProcessState().globals.setBallBuf(2'000'000'000);
    ProcessState().globals.setFieldBall(7);
    EXPECT_EQ(ProcessState().globals.slotMode(), 2);
    EXPECT_EQ(ProcessState().globals.feverTime(), -3);
    EXPECT_EQ(ProcessState().globals.ballBuf(), 2'000'000'000);
    EXPECT_EQ(ProcessState().globals.fieldBall(), 7);
}

TEST_F(GlobalsTest, WinCountersAddWithoutClampingAndSum) {
    ProcessState().globals.SetWin(Globals::COIN_1_SILVER, 5);
    ProcessState().globals.SetWin(Globals::COIN_5_GOLD, 2);
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), 7);
    ProcessState().globals.AddWin(0, -5);
    EXPECT_EQ(ProcessState().globals.win, (std::array<int32_t, 5>{0, 0, 0, 0, 2}));
    ProcessState().globals.AddWin(0, -3);  // owing a negative amount is allowed
    EXPECT_EQ(ProcessState().globals.GetWin(0), -3);
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), -1);
}

TEST_F(GlobalsTest, WinArithmeticSaturatesInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    ProcessState().globals.SetWin(0, kMax - 1);
    ProcessState().globals.AddWin(0, 10);
    EXPECT_EQ(ProcessState().globals.GetWin(0), kMax);
    ProcessState().globals.SetWin(1, kMax);
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), kMax);
    ProcessState().globals.SetWin(0, std::numeric_limits<int32_t>::min());
    ProcessState().globals.SetWin(1, 0);
    ProcessState().globals.AddWin(0, -1);
    EXPECT_EQ(ProcessState().globals.GetWin(0), std::numeric_limits<int32_t>::min());
}

TEST_F(GlobalsTest, CoinTypeOutsideTheCountersIsIgnored) {
    for (int32_t bad : {-1, 5, 1000, std::numeric_limits<int32_t>::min()}) {
        ProcessState().globals.SetWin(bad, 9);
        ProcessState().globals.AddWin(bad, 9);
        EXPECT_EQ(ProcessState().globals.GetWin(bad), 0) << bad;
    }
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), 0);
}

TEST_F(GlobalsTest, LotteryQueueIsFirstInFirstOut) {
    ProcessState().globals.AddLottary(LOTTARY::BIG_JPC);
    ProcessState().globals.AddLottary(LOTTARY::BINGO_CHANCE);
    ProcessState().globals.AddLottary(LOTTARY::BINGO_CHANCE);
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::BIG_JPC);
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::BIG_JPC);  // reading does not remove
    EXPECT_EQ(ProcessState().globals.GetLottaryAll(),
              (Globals::LotteryQueue{LOTTARY::BIG_JPC, LOTTARY::BINGO_CHANCE, LOTTARY::BINGO_CHANCE}));
    ProcessState().globals.DeleteLottary();
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::BINGO_CHANCE);
    ProcessState().globals.DeleteLottary();
    ProcessState().globals.DeleteLottary();
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::NONE);
}

TEST_F(GlobalsTest, QueueChangesRaiseTheUpdateFlagEvenWhenAlreadyRaised) {
    ProcessState().globals.AddLottary(LOTTARY::SQUARE_JPC);
    EXPECT_TRUE(ProcessState().globals.canLottaryBufUpdate);
    ProcessState().globals.AddLottary(LOTTARY::SQUARE_JPC);
    EXPECT_TRUE(ProcessState().globals.canLottaryBufUpdate);
    ProcessState().globals.canLottaryBufUpdate = false;  // the display redrew
    ProcessState().globals.DeleteLottary();
    EXPECT_TRUE(ProcessState().globals.canLottaryBufUpdate);
}

TEST_F(GlobalsTest, ReadingOrDeletingFromAnEmptyQueueChangesNothing) {
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::NONE);
    ProcessState().globals.DeleteLottary();
    EXPECT_TRUE(ProcessState().globals.GetLottaryAll().empty());
    EXPECT_FALSE(ProcessState().globals.canLottaryBufUpdate);
}

TEST_F(GlobalsTest, QueueHasNoLengthLimit) {
    for (int i = 0; i < 10'000; ++i) ProcessState().globals.AddLottary(LOTTARY::BINGO_CHANCE);
    EXPECT_EQ(ProcessState().globals.GetLottaryAll().size(), 10'000u);
}

TEST_F(GlobalsTest, LoadStaticTakesThePlayerTheSceneProvides) {
    auto* fakePlayer = reinterpret_cast<SE*>(0x1000);  // never dereferenced
    Globals::LoadStatic();
    EXPECT_EQ(Globals::se, nullptr);  // no scene layer installed
    Globals::SetSeLocator([fakePlayer] { return fakePlayer; });
    Globals::LoadStatic();
    EXPECT_EQ(Globals::se, fakePlayer);
    Globals::ForgetSe(reinterpret_cast<SE*>(0x2000));  // another player leaving: kept
    EXPECT_EQ(Globals::se, fakePlayer);
    Globals::ForgetSe(fakePlayer);
    EXPECT_EQ(Globals::se, nullptr);
}

TEST_F(GlobalsTest, ResetRestoresEverything) {
    ProcessState().globals.setCoin(5);
    ProcessState().globals.SetWin(3, 4);
    ProcessState().globals.AddLottary(LOTTARY::BIG_JPC);
    ProcessState().globals.isUnlockGame[42] = true;
    ProcessState().globals.bgmVolume = 0.1f;
    ProcessState().globals.canWinCoin = false;
    ProcessState() = GameState{};
    EXPECT_EQ(ProcessState().globals.coin(), 0);
    EXPECT_EQ(ProcessState().globals.GetTotalWin(), 0);
    EXPECT_EQ(ProcessState().globals.GetLottary(), LOTTARY::NONE);
    EXPECT_FALSE(ProcessState().globals.isUnlockGame[42]);
    EXPECT_FLOAT_EQ(ProcessState().globals.bgmVolume, 1.0f);
    EXPECT_TRUE(ProcessState().globals.canWinCoin);
}

}  // namespace
}  // namespace game
