// The pusher stroke and the edge volumes of the real table.
#include <cmath>
#include <vector>

#include "engine/scene/rigid_body.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/pusher/delete_wall.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/pusher/table_fixture.hpp"

namespace game::testing {
namespace {

// Gives these tests their own suite name; the engine, session and recorders come from TableTest,
// set up afresh for each test.
class PusherTest : public TableTest {};

TEST_F(PusherTest, StrokeFollowsThePhaseAndHoldsWhileStopped) {
    LoadTable();
    eng::GameObject& plate = Object("Pusher");
    RunSteps(1);  // the plate takes its centre when the scene starts
    const float center = plate.GetComponent<Pusher>()->center;
    ASSERT_NEAR(center, table::PUSHER_CENTER_Z, 1e-5f);

    // With the step above this makes 40, and that first step already moves the phase, so the
    // expected angle is 40 * ANGLE_STEP.
    RunSteps(39);
    EXPECT_NEAR(session.state.pusher.angle, 40 * Pusher::ANGLE_STEP, 1e-4f);
    EXPECT_NEAR(plate.Position().z, Pusher::StrokeZ(center, session.state.pusher.angle), 1e-4f);
    // Worked out without StrokeZ, so the formula is not just compared with itself: the phase
    // counts in units of pi, and 40 steps bring it to 0.48, just short of the peak at 0.5, which
    // puts the plate about 0.719 past its centre.
    EXPECT_NEAR(plate.Position().z, center + 0.72f * std::sin(3.14159265f * 0.48f), 1e-3f);

    session.state.pusher.canPusher = false;
    // Both values are taken before the pause. The angle must then stay exactly equal, while the
    // plate's position is allowed a tiny tolerance.
    const float heldAngle = session.state.pusher.angle;
    const float heldZ = plate.Position().z;
    RunSteps(30);
    EXPECT_EQ(session.state.pusher.angle, heldAngle);
    EXPECT_NEAR(plate.Position().z, heldZ, 1e-5f);

    session.state.pusher.canPusher = true;
    // The stroke picks up from the held phase: one step adds one ANGLE_STEP, not 31 for the paused
    // steps as well, so the plate does not jump.
    RunSteps(1);
    EXPECT_NEAR(session.state.pusher.angle, heldAngle + Pusher::ANGLE_STEP, 1e-6f);
    EXPECT_NEAR(plate.Position().z, Pusher::StrokeZ(center, heldAngle + Pusher::ANGLE_STEP), 1e-4f);
}

TEST_F(PusherTest, FullStrokeSpansTheRangeAndPhaseStaysBounded) {
    LoadTable();
    eng::GameObject& plate = Object("Pusher");
    // Seeded far outside the stroke so that the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    // At 0.012 a step, 400 steps advance the phase by 4.8, or 2.4 cycles of length 2, so both ends
    // of the stroke are sampled and the wrap is crossed twice.
    for (int i = 0; i < 400; ++i) {
        RunSteps(1);
        lo = std::min(lo, plate.Position().z);
        hi = std::max(hi, plate.Position().z);
        ASSERT_GE(session.state.pusher.angle, 0.0f);
        ASSERT_LT(session.state.pusher.angle, 2.0f);
    }
    // Samples fall on whole steps and can narrowly miss the true ends of the stroke, hence the
    // tolerance.
    EXPECT_NEAR(hi - lo, 2.0f * Pusher::range, 0.01f);
    // The deck's front edge reaches the line the save's position test draws.
    EXPECT_NEAR(hi + table::PUSHER_LENGTH * 0.5f, table::DECK_REACH_Z, 0.01f);
}

// What a wall does with what enters it, called directly so each rule is seen on its own.
struct WallCase {
    // Becomes the suffix of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    bool winWall;
    const char* tag;
    int32_t balanceBefore;
    int32_t balanceAfter;
    int sound;  // -1: none
    bool removed;
    // When set, the count of balls on the field must also drop from 1 to 0.
    bool queuesBingo;
};

class WallRulesTest : public TableTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallRulesTest, AppliesTheRuleForWhatEntered) {
    const WallCase& c = GetParam();
    LoadTable();
    eng::GameObject& wall = Object(c.winWall ? "WinPocket" : "DropLeft");
    eng::GameObject& body = Scene().CreateObject("Visitor");
    body.SetTag(c.tag);
    session.state.wallet.Set(c.balanceBefore, BalanceReason::Grant);
    session.state.globals.setFieldBall(1);
    wall.GetComponent<DeleteWall>()->OnTriggerEnter(body);

    EXPECT_EQ(session.state.wallet.Balance(), c.balanceAfter);
    EXPECT_EQ(body.IsDestroyed(), c.removed);
    if (c.sound < 0)
        EXPECT_TRUE(effects.played.empty());
    else
        EXPECT_EQ(effects.played, std::vector<int>{c.sound});
    EXPECT_EQ(session.state.globals.GetLottary(), c.queuesBingo ? LotteryKind::BINGO_CHANCE : LotteryKind::NONE);
    EXPECT_EQ(session.state.globals.fieldBall(), c.queuesBingo ? 0 : 1);
}

// At the cap the balance stays put, yet the coin is still removed and the win sound still plays.
// "LotBall" checks that a tag merely containing "Ball" is not taken for one.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallRulesTest,
    ::testing::Values(WallCase{"CoinInWinPocketIsCredited", true, "Coin", 10, 11, SE::SE_WIN_HOLE, true, false},
                      WallCase{"CreditStopsAtTheCap", true, "Coin", 999999999, 999999999, SE::SE_WIN_HOLE, true, false},
                      WallCase{"CoinAtTheSideIsLostSilently", false, "Coin", 10, 10, -1, true, false},
                      WallCase{"BallInWinPocketQueuesBingoChance", true, "Ball", 10, 10, SE::SE_FALL_BALL, true, true},
                      WallCase{"BallAtTheSideQueuesBingoChance", false, "Ball", 10, 10, SE::SE_FALL_BALL, true, true},
                      WallCase{"OtherBodiesStay", true, "LotBall", 10, 10, -1, false, false}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(PusherTest, CoinsFallingPastTheFrontEdgeReachTheRightPocket) {
    LoadTable();
    session.state.wallet.Set(0, BalanceReason::Grant);
    // One coin over the middle of the win pocket and one over each side pocket.
    for (float x : {0.0f, 2.7f, -2.7f})
        Context().coins->Create(0, eng::vec3(x, 0.4f, table::FRONT_EDGE_Z + 0.4f), eng::vec3(0.0f), eng::vec3(0.0f),
                                "Default", CoinSource::Restore);
    RunSeconds(1.5);
    EXPECT_EQ(session.state.wallet.Balance(), 1);
    EXPECT_EQ(Ledger().GetCounts().credited, 1);
    EXPECT_EQ(Ledger().GetCounts().lostSide, 2);
    EXPECT_EQ(effects.Count(SE::SE_WIN_HOLE), 1);
    const auto lost = EventsOf("coin.lost");
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_NE(lost[0].find("\"where\":\"") , std::string::npos);
    EXPECT_TRUE(Ledger().Balances());
}

TEST_F(PusherTest, TheRainRoofTurnsTheRightHalfOfTheJackpotRainOutToTheGutter) {
    // The jackpot's coins fall from its rain line across the whole span, tumbling, one at a time.
    // Those over the roof slide off its eave into the right gutter; the rest land on the table as
    // they did without it (or straight in a gutter), none of them thrown out of the machine.
    LoadTable();
    std::vector<uint64_t> onDeck;
    size_t underRoof = 0;
    for (int i = 0; i <= 34; ++i) {
        const float x = -Jackpot::RAIN_HALF_SPAN + 0.2f * static_cast<float>(i) + 0.1f;
        eng::GameObject* coin = Context().coins->Create(
            0, eng::vec3(x, Jackpot::RAIN_Y, Jackpot::RAIN_Z), eng::vec3(0.0f),
            eng::vec3(37.0f * static_cast<float>(i), 90.0f, 53.0f * static_cast<float>(i)), "Default", CoinSource::Jackpot);
        ASSERT_NE(coin, nullptr);
        if (x > table::RAIN_ROOF_EAVE_X && x < table::RAIN_ROOF_TOP_X - table::COIN_RADIUS) ++underRoof;
        // Clear of the roof's top edge and of the left side's tray.
        if (x > table::RAIN_ROOF_TOP_X + table::COIN_RADIUS && x < 1.8f) onDeck.push_back(coin->Id());
        RunSteps(3);
    }
    ASSERT_GE(underRoof, 10u);
    ASSERT_GE(onDeck.size(), 8u);
    RunSeconds(3.0);
    const CoinLedger::Counts counts = Ledger().GetCounts();
    EXPECT_EQ(counts.credited, 0);
    // The roof's coins and those straight over the right gutter, all lost at that side.
    EXPECT_GE(counts.lostSide, static_cast<int64_t>(underRoof) + 3);
    EXPECT_EQ(counts.lostCatch, 0);
    // Left of the roof the rain lands on the table (a coin may bounce on to a gutter).
    size_t stayed = 0;
    for (uint64_t id : onDeck) {
        const eng::GameObject* coin = Scene().ObjectById(id);
        if (coin && std::abs(coin->Position().x) < table::FIELD_HALF_WIDTH) ++stayed;
    }
    EXPECT_GE(stayed + 1, onDeck.size());
    EXPECT_TRUE(Ledger().Balances());
}

TEST_F(PusherTest, DragResetVolumeFreesBallsOnly) {
    LoadTable();
    eng::GameObject& reset = Object("BallDragReset");
    eng::GameObject* ballTemplate = Scene().FindTemplate("Ball");
    ASSERT_NE(ballTemplate, nullptr);
    eng::GameObject& ball = Scene().Instantiate(*ballTemplate, eng::vec3(0.0f, 5.0f, 0.0f), eng::quat(1, 0, 0, 0));
    // A drag the volume has to clear; without it the check for 0 could pass with nothing done.
    ball.Body()->SetDrag(15.0f);
    eng::GameObject* coin = Context().coins->Create(0, eng::vec3(1.0f, 5.0f, 0.0f), eng::vec3(0.0f), eng::vec3(0.0f),
                                                    "Default", CoinSource::Restore);
    ASSERT_NE(coin, nullptr);
    // Read before the handler runs, so the coin is compared with its own earlier mass.
    const float coinMass = coin->Body()->Mass();
    auto* component = reset.GetComponent<BallDragReset>();
    component->OnTriggerEnter(ball);
    component->OnTriggerEnter(*coin);
    EXPECT_EQ(ball.Body()->Drag(), 0.0f);
    EXPECT_EQ(ball.Body()->Mass(), 5.0f);
    EXPECT_EQ(coin->Body()->Mass(), coinMass);
}

TEST_F(PusherTest, DragResetVolumeMeetsFieldBallsButNotTheCoinsUnderIt) {
    // Falling through the real volume over the field: the ball is freed by it, the coin beside it
    // never overlaps it at all (the pile under the volume costs it nothing).
    LoadTable();
    const eng::phys::BodyId reset = Object("BallDragReset").Body()->Id();
    eng::GameObject* ballTemplate = Scene().FindTemplate("Ball");
    ASSERT_NE(ballTemplate, nullptr);
    // Ball and coin start at the same height and depth, two units apart in x, so they fall side by
    // side.
    eng::GameObject& ball = Scene().Instantiate(*ballTemplate, eng::vec3(-1.0f, 2.2f, 1.0f), eng::quat(1, 0, 0, 0));
    ball.Body()->SetDrag(15.0f);
    eng::GameObject* coin = Context().coins->Create(0, eng::vec3(1.0f, 2.2f, 1.0f), eng::vec3(0.0f), eng::vec3(0.0f),
                                                    "Default", CoinSource::Restore);
    ASSERT_NE(coin, nullptr);
    const eng::phys::BodyId coinBody = coin->Body()->Id();
    int coinEntries = 0;
    for (int i = 0; i < 60; ++i) {
        RunSteps(1);
        // Polled after each step, so a brief overlap in mid-fall counts even if the coin has left
        // by the end. Both ids must match, which keeps the ball's own entry out of the count.
        for (const eng::phys::TriggerEnter& e : Scene().Physics().TriggerEnters())
            coinEntries += e.trigger == reset && e.other == coinBody ? 1 : 0;
    }
    EXPECT_EQ(ball.Body()->Drag(), 0.0f);
    EXPECT_EQ(ball.Body()->Mass(), BallDragReset::BALL_MASS);
    EXPECT_EQ(coinEntries, 0);
}

}  // namespace
}  // namespace game::testing
