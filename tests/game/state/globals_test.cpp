#include "game/state/globals.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "state_reset.hpp"

namespace game {
namespace {

using GlobalsTest = testing::SharedStateTest;

TEST_F(GlobalsTest, FreshStateHasTheInitialValues) {
    EXPECT_EQ(Globals::coin(), 0);
    EXPECT_EQ(Globals::slotMode(), Globals::SLOT_MODE_NORMAL);
    EXPECT_EQ(Globals::feverTime(), 0);
    EXPECT_EQ(Globals::ballBuf(), 0);
    EXPECT_EQ(Globals::fieldBall(), 0);
    EXPECT_EQ(Globals::bet, 1);
    EXPECT_EQ(Globals::goalBonus, 0);
    EXPECT_TRUE(Globals::godHands);
    EXPECT_TRUE(Globals::canWinCoin);
    EXPECT_FALSE(Globals::forceFever);
    EXPECT_FALSE(Globals::forceSeven);
    EXPECT_FALSE(Globals::canLottaryBufUpdate);
    EXPECT_FLOAT_EQ(Globals::bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(Globals::seVolume, 1.0f);
    EXPECT_EQ(Globals::GetTotalWin(), 0);
    EXPECT_EQ(Globals::se, nullptr);
    EXPECT_TRUE(Globals::GetLottaryAll().empty());
    for (bool unlocked : Globals::isUnlockGame) EXPECT_FALSE(unlocked);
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
        Globals::setCoin(c.set);
        EXPECT_EQ(Globals::coin(), c.stored) << "set " << c.set;
    }
}

TEST_F(GlobalsTest, PlainPropertiesStoreValuesUnchanged) {
    Globals::setSlotMode(Globals::SLOT_MODE_SPECIAL);
    Globals::setFeverTime(-3);
    Globals::setBallBuf(2'000'000'000);
    Globals::setFieldBall(7);
    EXPECT_EQ(Globals::slotMode(), 2);
    EXPECT_EQ(Globals::feverTime(), -3);
    EXPECT_EQ(Globals::ballBuf(), 2'000'000'000);
    EXPECT_EQ(Globals::fieldBall(), 7);
}

TEST_F(GlobalsTest, WinCountersAddWithoutClampingAndSum) {
    Globals::SetWin(Globals::COIN_1_SILVER, 5);
    Globals::SetWin(Globals::COIN_5_GOLD, 2);
    EXPECT_EQ(Globals::GetTotalWin(), 7);
    Globals::AddWin(0, -5);
    EXPECT_EQ(Globals::win, (std::array<int32_t, 5>{0, 0, 0, 0, 2}));
    Globals::AddWin(0, -3);  // owing a negative amount is allowed
    EXPECT_EQ(Globals::GetWin(0), -3);
    EXPECT_EQ(Globals::GetTotalWin(), -1);
}

TEST_F(GlobalsTest, WinArithmeticSaturatesInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Globals::SetWin(0, kMax - 1);
    Globals::AddWin(0, 10);
    EXPECT_EQ(Globals::GetWin(0), kMax);
    Globals::SetWin(1, kMax);
    EXPECT_EQ(Globals::GetTotalWin(), kMax);
    Globals::SetWin(0, std::numeric_limits<int32_t>::min());
    Globals::SetWin(1, 0);
    Globals::AddWin(0, -1);
    EXPECT_EQ(Globals::GetWin(0), std::numeric_limits<int32_t>::min());
}

TEST_F(GlobalsTest, CoinTypeOutsideTheCountersIsIgnored) {
    for (int32_t bad : {-1, 5, 1000, std::numeric_limits<int32_t>::min()}) {
        Globals::SetWin(bad, 9);
        Globals::AddWin(bad, 9);
        EXPECT_EQ(Globals::GetWin(bad), 0) << bad;
    }
    EXPECT_EQ(Globals::GetTotalWin(), 0);
}

TEST_F(GlobalsTest, LotteryQueueIsFirstInFirstOut) {
    Globals::AddLottary(LOTTARY::BIG_JPC);
    Globals::AddLottary(LOTTARY::BINGO_CHANCE);
    Globals::AddLottary(LOTTARY::BINGO_CHANCE);
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::BIG_JPC);
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::BIG_JPC);  // reading does not remove
    EXPECT_EQ(Globals::GetLottaryAll(),
              (Globals::LotteryQueue{LOTTARY::BIG_JPC, LOTTARY::BINGO_CHANCE, LOTTARY::BINGO_CHANCE}));
    Globals::DeleteLottary();
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::BINGO_CHANCE);
    Globals::DeleteLottary();
    Globals::DeleteLottary();
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::NONE);
}

TEST_F(GlobalsTest, QueueChangesRaiseTheUpdateFlagEvenWhenAlreadyRaised) {
    Globals::AddLottary(LOTTARY::SQUARE_JPC);
    EXPECT_TRUE(Globals::canLottaryBufUpdate);
    Globals::AddLottary(LOTTARY::SQUARE_JPC);
    EXPECT_TRUE(Globals::canLottaryBufUpdate);
    Globals::canLottaryBufUpdate = false;  // the display redrew
    Globals::DeleteLottary();
    EXPECT_TRUE(Globals::canLottaryBufUpdate);
}

TEST_F(GlobalsTest, ReadingOrDeletingFromAnEmptyQueueChangesNothing) {
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::NONE);
    Globals::DeleteLottary();
    EXPECT_TRUE(Globals::GetLottaryAll().empty());
    EXPECT_FALSE(Globals::canLottaryBufUpdate);
}

TEST_F(GlobalsTest, QueueHasNoLengthLimit) {
    for (int i = 0; i < 10'000; ++i) Globals::AddLottary(LOTTARY::BINGO_CHANCE);
    EXPECT_EQ(Globals::GetLottaryAll().size(), 10'000u);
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
    Globals::setCoin(5);
    Globals::SetWin(3, 4);
    Globals::AddLottary(LOTTARY::BIG_JPC);
    Globals::isUnlockGame[42] = true;
    Globals::bgmVolume = 0.1f;
    Globals::canWinCoin = false;
    Globals::SetSeLocator([] { return static_cast<SE*>(nullptr); });
    Globals::ResetForTests();
    EXPECT_EQ(Globals::coin(), 0);
    EXPECT_EQ(Globals::GetTotalWin(), 0);
    EXPECT_EQ(Globals::GetLottary(), LOTTARY::NONE);
    EXPECT_FALSE(Globals::isUnlockGame[42]);
    EXPECT_FLOAT_EQ(Globals::bgmVolume, 1.0f);
    EXPECT_TRUE(Globals::canWinCoin);
}

}  // namespace
}  // namespace game
