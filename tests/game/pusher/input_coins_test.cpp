// Coin drop, the win box payout and the coin factory, on the real table.
#include <cmath>

#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/pusher/table_fixture.hpp"

namespace game::testing {
namespace {

class InputCoinsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        LoadTable();
        RunSteps(1);  // scene start
    }
    float BoxY() { return Object("WinBoxParent").LocalPosition().y; }
    // Steps until the predicate holds (at most `limit`); returns the game time it held at.
    template <class F>
    double RunUntil(F done, int limit = 2000) {
        // The predicate is tested before each step, so one that already holds costs no time.
        // Running into the limit is not reported: the time is returned all the same, and the
        // caller has to check the outcome itself.
        for (int i = 0; i < limit && !done(); ++i) RunSteps(1);
        return Now();
    }
};

TEST_F(InputCoinsTest, HoldingForOneSecondDropsOneCoinEveryQuarterSecond) {
    session.state.wallet.Set(10, BalanceReason::Grant);
    Input().PointerEnter();
    EXPECT_EQ(CountOf("coin.dropped"), 1u) << "the first coin drops at the press";
    RunSeconds(1.0);
    Input().PointerExit();
    const size_t dropped = CountOf("coin.dropped");
    // Drops are due at 0, 0.25, 0.5, 0.75 and 1.0 s. A quarter second is 12.5 steps, so rounding
    // decides whether the fifth falls inside the 50 steps; both counts are accepted, and the
    // checks below use the actual one.
    EXPECT_TRUE(dropped == 4 || dropped == 5) << dropped;
    EXPECT_EQ(session.state.wallet.Balance(), 10 - static_cast<int32_t>(dropped));
    EXPECT_EQ(effects.Count(SE::SE_COIN_INSERT), static_cast<int>(dropped));
    RunSeconds(1.0);
    EXPECT_EQ(CountOf("coin.dropped"), dropped) << "lifting stops the drop";
}

TEST_F(InputCoinsTest, AnEmptyBalanceIsRefilledWithoutDropping) {
    session.state.wallet.Set(0, BalanceReason::Grant);
    // With nothing to spend, the press refills the balance to 100 in place of the first drop. The
    // finger is still down, so the next attempt a quarter second later drops a coin and leaves 99.
    Input().PointerEnter();
    EXPECT_EQ(session.state.wallet.Balance(), 100);
    EXPECT_EQ(CountOf("coin.dropped"), 0u);
    // 0.26 s is 13 steps, the first whole number of steps past the quarter second.
    RunSeconds(0.26);
    EXPECT_EQ(CountOf("coin.dropped"), 1u);
    EXPECT_EQ(session.state.wallet.Balance(), 99);
}

TEST_F(InputCoinsTest, PressingDuringALotteryDropsNothingUntilPressedAgain) {
    // There are coins to spend, so only canWinCoin can be what holds the drop back.
    session.state.wallet.Set(10, BalanceReason::Grant);
    session.state.globals.canWinCoin = false;
    Input().PointerEnter();
    RunSeconds(0.5);
    EXPECT_EQ(CountOf("coin.dropped"), 0u);
    // The refused press is ended, not kept waiting, which is why setting canWinCoin again is not
    // enough and a new PointerEnter is needed.
    EXPECT_FALSE(Input().IsDropping());
    session.state.globals.canWinCoin = true;
    RunSeconds(0.5);
    EXPECT_EQ(CountOf("coin.dropped"), 0u) << "the drop does not resume by itself";
    Input().PointerEnter();
    EXPECT_EQ(CountOf("coin.dropped"), 1u);
}

TEST_F(InputCoinsTest, DropPositionFollowsTheFingerAcrossTheScreen) {
    struct Case { float pointer, width, x; };
    // The expected values lie on x = 1.6 - 3.2 * pointer / width, so the left edge of the screen
    // is +x. For 135 of 540: 1.6 - 3.2 * 0.25 = 0.8.
    for (const Case& c : {Case{0, 540, 1.6f}, Case{270, 540, 0.0f}, Case{540, 540, -1.6f}, Case{135, 540, 0.8f}})
        EXPECT_NEAR(InputCoins::DropX(c.pointer, c.width), c.x, 1e-5f) << c.pointer;

    session.state.wallet.Set(5, BalanceReason::Grant);
    // Screen size and pointer must be set before PointerEnter, because the first coin is dropped
    // inside that call.
    engine->Input().screenSize = eng::vec2(540.0f, 960.0f);
    engine->Input().pointerPosition = eng::vec2(0.0f, 400.0f);
    Input().PointerEnter();
    const auto coins = Scene().FindAllWithTag("Coin");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(coins[0]->Position().x, 1.6f, 1e-4f);
    EXPECT_NEAR(coins[0]->Position().y, 3.5f, 1e-4f);
    EXPECT_NEAR(coins[0]->Position().z, 6.5f, 1e-4f);
    // No step has run since the drop, so gravity has not yet changed the launch velocity.
    const eng::vec3 v = coins[0]->Body()->Velocity();
    EXPECT_NEAR(v.y, 5.0f, 1e-4f);
    EXPECT_NEAR(v.z, -14.0f, 1e-4f);
}

TEST_F(InputCoinsTest, SweepPaysThreeCoinsWithSoundsOnEvenRemaindersAndMovesTheBox) {
    RunSeconds(1.0);  // the payout loop's first wait
    session.state.globals.SetWin(0, 3);
    const double start = Now();
    RunUntil([this] { return session.state.globals.GetTotalWin() == 0; });
    const auto paid = EventsOf("payout.coin");
    ASSERT_EQ(paid.size(), 3u);
    // Alternating heights, starting high; the win sound with the 1st (2 left) and the 3rd (0 left).
    EXPECT_NEAR(EventNumber(paid[0], "y"), 3.209, 1e-4);
    EXPECT_NEAR(EventNumber(paid[1], "y"), 3.02, 1e-4);
    EXPECT_NEAR(EventNumber(paid[2], "y"), 3.209, 1e-4);
    EXPECT_EQ(effects.Count(SE::SE_WIN), 2);
    EXPECT_LT(EventNumber(paid[0], "time") - start, 0.05);
    EXPECT_TRUE(Input().isOpen) << "the box rises right after the first coin";
    // Closing starts 2 s after the last coin.
    const double lastCoin = EventNumber(paid[2], "time");
    // If the box never closed, RunUntil would give up after 400 steps, 8 s, and the time check
    // below would fail.
    const double closing = RunUntil([this] { return !Input().isOpen; }, 400);
    EXPECT_NEAR(closing - lastCoin, 2.1, 0.05);
    RunSeconds(0.5);
    EXPECT_NEAR(BoxY(), 0.0f, 0.01f);
    const auto coins = Scene().FindAllWithTag("Coin");
    ASSERT_EQ(coins.size(), 3u);
    for (eng::GameObject* coin : coins) EXPECT_EQ(coin->Layer(), engine->Layers().NameToLayer("PayoutCoin"));
}

TEST_F(InputCoinsTest, OneCoinOwedNeverOpensTheBox) {
    RunSeconds(1.0);
    session.state.globals.SetWin(0, 1);
    RunSeconds(3.0);
    // The single coin leaves 0 owed, an even remainder, so the win sound plays although the box
    // stays shut.
    EXPECT_EQ(CountOf("payout.coin"), 1u);
    EXPECT_EQ(effects.Count(SE::SE_WIN), 1);
    EXPECT_FALSE(Input().isOpen);
    // Exact equality is meant: the box was never moved, so there is no easing error to allow for.
    EXPECT_EQ(BoxY(), 0.0f);
}

TEST_F(InputCoinsTest, SweepPaysTheHighestCounterFirstColouredByTheSlotMode) {
    RunSeconds(1.0);
    // The mode is set before any win is owed, so both coins are created while it is in force.
    session.state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    session.state.globals.SetWin(0, 1);
    session.state.globals.SetWin(4, 1);
    RunUntil([this] { return session.state.globals.GetTotalWin() == 0; });
    const auto paid = EventsOf("payout.coin");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_NEAR(EventNumber(paid[1], "time") - EventNumber(paid[0], "time"), 0.1, 0.021);
    EXPECT_EQ(EventNumber(paid[0], "owed"), 1) << "index 4 went first, index 0 still owed";
    const eng::vec4 gold = InputCoins::GetCoinColor(Globals::COIN_5_GOLD);
    // The count is asserted first, since the colour loop would pass unnoticed on an empty list.
    ASSERT_EQ(Scene().FindAllWithTag("Coin").size(), 2u);
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin"))
        EXPECT_EQ(coin->GetComponent<eng::MeshRenderer>()->material.color, gold);
    // A coin keeps its colour when the mode ends.
    session.state.globals.setSlotMode(Globals::SLOT_MODE_NORMAL);
    // A few steps give a recolouring that followed the mode time to show.
    RunSteps(5);
    ASSERT_EQ(Scene().FindAllWithTag("Coin").size(), 2u);
    for (eng::GameObject* coin : Scene().FindAllWithTag("Coin"))
        EXPECT_EQ(coin->GetComponent<eng::MeshRenderer>()->material.color, gold);
}

TEST_F(InputCoinsTest, WinBoxMovesInTwentyStepsOfACubicEaseOut) {
    Input().StartSequence(Input().OpenWinBox());
    std::vector<float> ys;
    for (int i = 0; i < 22; ++i) {
        // The height is read before each step, so ys[i] is the height after i steps: ys[0] is the
        // start at t = 0 and ys[1] belongs to t = 0.05, about 0.157.
        ys.push_back(BoxY());
        RunSteps(1);
    }
    EXPECT_NEAR(ys[0], 0.0f, 1e-6f);
    EXPECT_NEAR(ys[1], 1.1f * (1.0f - std::pow(0.95f, 3.0f)), 1e-4f);
    EXPECT_NEAR(ys[19], 1.1f * (1.0f - std::pow(0.05f, 3.0f)), 1e-3f) << "last application at t = 0.95";
    // The move ends at t = 0.95, at 1.1 * (1 - 0.000125), about 1.09986. Equality with the two
    // later samples shows that nothing is written after it.
    EXPECT_EQ(ys[20], ys[19]);
    EXPECT_EQ(ys[21], ys[19]);
}

TEST_F(InputCoinsTest, BallsArePaidOneAtATimeWithTheBoxOpeningForEach) {
    RunSeconds(1.0);
    session.state.globals.setBallBuf(2);
    RunSteps(1);
    // Paying a ball moves it from ballBuf to fieldBall, so the two add up to 2 throughout this
    // test.
    EXPECT_EQ(session.state.globals.ballBuf(), 1);
    EXPECT_EQ(session.state.globals.fieldBall(), 1);
    EXPECT_TRUE(Input().isOpen);
    auto balls = Scene().FindAllWithTag("Ball");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_NEAR(balls[0]->Position().z, -5.915f, 1e-3f);
    // The second ball waits until the box has closed for the first, so this second must pass
    // before the count changes again.
    RunSeconds(1.0);
    EXPECT_FALSE(Input().isOpen) << "closed 1 s after the ball";
    RunSteps(2);
    EXPECT_TRUE(Input().isOpen) << "opened again for the second ball";
    EXPECT_EQ(session.state.globals.ballBuf(), 0);
    EXPECT_EQ(session.state.globals.fieldBall(), 2);
    EXPECT_EQ(CountOf("ball.paid"), 2u);
}

TEST_F(InputCoinsTest, PaidBallGetsHeavyDragTwoSecondsLater) {
    const double start = Now();
    // Starting the payout by hand runs it up to its first wait, so the ball already exists when
    // the call returns.
    Input().StartSequence(Input().PayoutBall());
    eng::GameObject* ball = Scene().FindWithTag("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Body()->Drag(), 0.0f);
    // Held at the top of the chute, out of the drag-reset volume's reach, so that only the payout
    // can change its drag.
    ball->Body()->SetKinematic(true);
    // The mass is kept as a witness: if it is unchanged at the end, the new drag came from the
    // payout and not from the volume.
    const float mass = ball->Body()->Mass();
    const double raised = RunUntil([ball] { return ball->Body()->Drag() != 0.0f; }, 200);
    EXPECT_EQ(ball->Body()->Drag(), 15.0f);
    EXPECT_NEAR(raised - start, 2.0, 0.021) << "raised in the first step two seconds after the payout";
    EXPECT_EQ(ball->Body()->Mass(), mass) << "the drag-reset volume never touched it";
}

TEST_F(InputCoinsTest, CoinColoursByType) {
    struct Case { int32_t type; int r, g, b; };
    // Types 7 and -1 lie outside the known ones and give black, still with full alpha. Channels
    // are stored as 0 to 1, so 191 is about 0.749.
    for (const Case& c : {Case{0, 123, 123, 123}, Case{1, 34, 103, 217}, Case{2, 5, 87, 0}, Case{3, 174, 54, 42},
                          Case{4, 191, 131, 0}, Case{7, 0, 0, 0}, Case{-1, 0, 0, 0}}) {
        const eng::vec4 color = InputCoins::GetCoinColor(c.type);
        EXPECT_NEAR(color.r * 255.0f, static_cast<float>(c.r), 1e-3f) << c.type;
        EXPECT_NEAR(color.g * 255.0f, static_cast<float>(c.g), 1e-3f) << c.type;
        EXPECT_NEAR(color.b * 255.0f, static_cast<float>(c.b), 1e-3f) << c.type;
        EXPECT_EQ(color.a, 1.0f);
    }
}

TEST_F(InputCoinsTest, FactoryGivesEachCoinItsLayerVelocityColourAndRotation) {
    // The vectors are position, velocity and rotation in degrees, in that order. The checks run
    // before any step, so they see the values as given.
    eng::GameObject* coin = Context().coins->Create(Globals::COIN_4_RED, eng::vec3(0.5f, 4.0f, 0.0f),
                                                    eng::vec3(1.0f, 0.0f, 0.0f), eng::vec3(0.0f, 90.0f, 0.0f),
                                                    "PayoutCoin", CoinSource::Jackpot);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Tag(), "Coin");
    EXPECT_EQ(coin->Layer(), engine->Layers().NameToLayer("PayoutCoin"));
    EXPECT_NEAR(coin->Body()->Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(coin->EulerAngles().y, 90.0f, 1e-3f);
    // The constants count from one in their names but from zero in value: COIN_4_RED is type 3.
    EXPECT_EQ(coin->GetComponent<eng::MeshRenderer>()->material.color, InputCoins::GetCoinColor(3));
    EXPECT_EQ(coin->Body()->desc.centerOfMass, eng::vec3(0.0f, -0.2f, 0.0f));
    // The template's own material is untouched.
    EXPECT_EQ(Context().coins->Template().GetComponent<eng::MeshRenderer>()->material.color, eng::vec4(1.0f));
    // The ledger counts created coins by source, so the source passed to Create decides which
    // entry goes up.
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Jackpot)], 1);
}

}  // namespace
}  // namespace game::testing
