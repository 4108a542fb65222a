// The smart ball launcher: its sweep, the hold-to-launch rules, what a launch costs and gives the
// ball, and the credit of won balls to the coin.
#include <algorithm>
#include <cmath>

#include "game/smartball/smartball_fixture.hpp"

namespace game::testing {
namespace {

TEST_F(SmartBallTest, StartingATableEmptiesTheWinsSetsTheSlopeAndRefillsAnEmptyBalance) {
    session.state.smartBall.winBuf = 7;  // left over from the last table: lost with it
    session.state.wallet.Set(0, BalanceReason::Grant);
    Load();
    Steps(1);
    EXPECT_EQ(WinBuf(), 0);
    EXPECT_EQ(session.state.wallet.Balance(), Wallet::SMART_BALL_REFILL);
    EXPECT_EQ(Scene().Physics().GetGravity(), eng::vec3(0.0f, -45.0f, -20.0f));
}

TEST_F(SmartBallTest, APositiveBalanceIsKept) {
    session.state.wallet.Set(3, BalanceReason::Grant);
    Load();
    Steps(1);
    EXPECT_EQ(session.state.wallet.Balance(), 3);
}

TEST_F(SmartBallTest, TheLauncherSweepsNineEitherSideWithItsPhase) {
    EXPECT_NEAR(Sm_Start::SweepX(0.5f), 9.0f, 1e-4f);
    EXPECT_NEAR(Sm_Start::SweepX(1.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Sm_Start::SweepX(1.5f), -9.0f, 1e-4f);
    session.state.wallet.Set(10, BalanceReason::Grant);
    Load();
    // 0.006 a step: a quarter period (phase 0.5) after about 83 steps.
    Steps(250);
    EXPECT_NEAR(launcher->angle, 1.5f, 1e-3f);
    EXPECT_NEAR(launcher->Object().LocalPosition().x, -9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(launcher->Object().LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(launcher->Object().LocalPosition().z, 40.0f);
}

TEST_F(SmartBallTest, HoldingWithOneBetLaunchesOnceAndResumesWhenACreditArrives) {
    session.state.wallet.Set(2, BalanceReason::Grant);
    G().bet = 2;
    Load();
    Steps(1);
    launcher->ClickEnter();
    Steps(1);
    EXPECT_EQ(session.state.wallet.Balance(), 0);
    EXPECT_EQ(Count("sm.launch"), 1);
    Seconds(2.0);  // five more tries, none paid for
    EXPECT_EQ(Count("sm.launch"), 1);
    EXPECT_EQ(session.state.wallet.Balance(), 0);
    // A won ball comes back as one bet, and the held control launches with it at its next try.
    session.state.smartBall.winBuf = 1;
    Seconds(0.2);
    EXPECT_EQ(Count("sm.credit"), 1);
    Seconds(0.4);
    EXPECT_EQ(Count("sm.launch"), 2);
    EXPECT_EQ(session.state.wallet.Balance(), 0);
}

TEST_F(SmartBallTest, HoldingLaunchesEveryPointFourSeconds) {
    session.state.wallet.Set(100, BalanceReason::Grant);
    Load();
    Steps(1);
    launcher->ClickEnter();
    Steps(1);
    EXPECT_EQ(Count("sm.launch"), 1);
    Seconds(4.0);
    EXPECT_EQ(Count("sm.launch"), 11);
    launcher->ClickExit();
    Seconds(2.0);
    EXPECT_EQ(Count("sm.launch"), 11);
    EXPECT_EQ(session.state.wallet.Balance(), 89);
}

TEST_F(SmartBallTest, APressSoonAfterALaunchWaitsAPressLaterDoesNot) {
    session.state.wallet.Set(100, BalanceReason::Grant);
    Load();
    Steps(1);
    launcher->ClickEnter();
    Steps(1);
    launcher->ClickExit();
    Steps(5);  // within the 15-step cool-down
    launcher->ClickEnter();
    Steps(1);
    EXPECT_EQ(Count("sm.launch"), 1);
    Seconds(0.26);
    EXPECT_EQ(Count("sm.launch"), 1);
    Seconds(0.06);  // 0.3 s after the press
    EXPECT_EQ(Count("sm.launch"), 2);
    launcher->ClickExit();
    Steps(20);  // the cool-down has run out
    launcher->ClickEnter();
    Steps(1);
    EXPECT_EQ(Count("sm.launch"), 3);
}

TEST_F(SmartBallTest, ASecondPressRestartsTheHoldLoop) {
    session.state.wallet.Set(100, BalanceReason::Grant);
    Load();
    Steps(1);
    launcher->ClickEnter();
    Steps(1);
    Seconds(0.2);
    launcher->ClickEnter();  // the old loop stops; the new one waits out the cool-down
    Seconds(0.5);
    // Old loop alone: launches at 0 and 0.4 s. Restarted: at 0, then 0.3 s after the second press
    // (about 0.5 s), and no launch at 0.4.
    EXPECT_EQ(Count("sm.launch"), 2);
    Seconds(0.4);
    EXPECT_EQ(Count("sm.launch"), 3);
}

TEST_F(SmartBallTest, ALaunchCostsOneBetAndSendsTheBallDownTheTable) {
    session.state.wallet.Set(1000, BalanceReason::Grant);
    G().bet = 5;
    Load();
    Steps(1);
    float fastest = 0.0f, slowest = 100.0f, bounciest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        eng::GameObject* ball = launcher->StartBall();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->Position(), launcher->Object().LocalPosition());
        const eng::vec3 v = ball->Body()->Velocity();
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, std::round(v.z));  // whole units
        fastest = std::max(fastest, -v.z);
        slowest = std::min(slowest, -v.z);
        Scene().Destroy(*ball);
        Steps(1);
    }
    EXPECT_EQ(session.state.wallet.Balance(), 1000 - 150 * 5);
    EXPECT_EQ(fastest, 30.0f);
    EXPECT_EQ(slowest, 6.0f);
    // The bounce each ball got, as its launch event tells it.
    for (const std::string& e : events) {
        const size_t at = e.find("\"bounce\":");
        if (at != std::string::npos) bounciest = std::max(bounciest, std::stof(e.substr(at + 9)));
    }
    EXPECT_GT(bounciest, 0.3f);
    EXPECT_LE(bounciest, 0.4f);
}

TEST_F(SmartBallTest, TooFewCoinsLaunchNothing) {
    session.state.wallet.Set(4, BalanceReason::Grant);
    G().bet = 5;
    Load();
    Steps(1);
    EXPECT_EQ(launcher->StartBall(), nullptr);
    EXPECT_EQ(session.state.wallet.Balance(), 4);
    EXPECT_EQ(Count("sm.launch"), 0);
}

TEST_F(SmartBallTest, TwentyWonBallsComeBackOneBetEveryTenthOfASecond) {
    session.state.wallet.Set(100, BalanceReason::Grant);
    G().bet = 10;
    Load();
    Seconds(1.1);  // past the credit loop's first wait
    session.state.smartBall.winBuf = 20;
    Seconds(1.0);
    const int32_t afterOne = session.state.wallet.Balance();
    EXPECT_GE(afterOne, 100 + 9 * 10);
    EXPECT_LE(afterOne, 100 + 11 * 10);
    G().bet = 1;  // a credit pays the bet in force when it is made
    Seconds(1.2);
    EXPECT_EQ(WinBuf(), 0);
    EXPECT_EQ(Count("sm.credit"), 20);
    EXPECT_EQ(session.state.wallet.Balance(), afterOne + (20 - (afterOne - 100) / 10));
    // Every credited ball was dropped over the tray.
    int overTray = 0;
    for (eng::GameObject* ball : Scene().FindAllWithTag(Globals::TAG_LOTTERY_BALL)) overTray += ball->Position().z < 44.0f;
    EXPECT_EQ(overTray, 20);
}

TEST_F(SmartBallTest, CreditsStopAtTheCoinCap) {
    session.state.wallet.Set(Wallet::MAX_COIN - 3, BalanceReason::Grant);
    G().bet = 2;
    Load();
    Steps(1);
    session.state.smartBall.winBuf = 3;
    Seconds(1.5);
    EXPECT_EQ(session.state.wallet.Balance(), Wallet::MAX_COIN);
}

}  // namespace
}  // namespace game::testing
