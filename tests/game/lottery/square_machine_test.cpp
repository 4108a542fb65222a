// The square machine in a scene: panels lit by real balls, and whole lotteries whose balls the
// test parks and takes out itself, so each phase's end and pay is decided exactly.
#include <algorithm>
#include <cmath>

#include "engine/scene/renderers.hpp"
#include "game/lottery/jpc_fixture.hpp"
#include "game/lottery/square_board.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_machine.hpp"
#include "game/lottery/square_pocket.hpp"
#include "game/lottery/timed_release.hpp"
#include "game/media/digit_system.hpp"

namespace game::testing {
namespace {

class SquareMachineTest : public JpcMachineTest {
protected:
    void SetUp() override {
        JpcMachineTest::SetUp();
        desc = SquareMachine();
        Build(desc);
    }
    SquareLottery& Manager() { return Find<SquareLottery>(SQUARE_MANAGER_PART); }
    SquarePocket& Panel(int i) { return *Manager().panels[static_cast<size_t>(i)]; }
    void Light(int from, int to) {
        for (int i = from; i < to; ++i) Manager().TouchPanel(Panel(i));
    }
    eng::GameObject* Ball(int k) { return Manager().ball[static_cast<size_t>(k)]; }

    // Starts a lottery with parked balls and waits until both chance balls are in their slots.
    void StartChance() {
        parking = true;
        lottery = Manager().StartSequence(Manager().PlayLottery());
        ASSERT_TRUE(RunUntil([&] { return Ball(1) != nullptr; }, 100));
    }

    machine::MachineDesc desc;
    eng::SequenceHandle lottery;
};

TEST_F(SquareMachineTest, DescriptionHasTheSquaresPartsWired) {
    SquareLottery& m = Manager();
    ASSERT_EQ(m.panels.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(Panel(i).panelIndex, i);
        ASSERT_NE(Panel(i).tile, nullptr);
        EXPECT_EQ(Panel(i).tile->material.color, square::DARK);
    }
    EXPECT_FALSE(m.jpcParent->ActiveSelf());
    EXPECT_EQ(m.Kind(), LotteryKind::SQUARE_JPC);
}

TEST_F(SquareMachineTest, ARealBallLightsThePanelItRollsOnceAndPaysOnce) {
    // A ball set down on panel 27 lights it; rolling about on it later pays nothing more.
    SquarePocket& panel = Panel(27);
    const eng::vec3 at = panel.Object().Position() + eng::vec3(0.0f, 0.3f, 0.0f);
    eng::GameObject& ball = Scene().Instantiate(*Scene().FindTemplate(SQUARE_BALL_PART), at, eng::quat(1, 0, 0, 0));
    ball.Body()->SetKinematic(true);
    RunSteps(3);
    EXPECT_EQ(panel.nowCounter(), 1);
    EXPECT_EQ(Manager().HitCounter(), 1);
    EXPECT_EQ(Owed(), 3);
    EXPECT_EQ(Played(SE::SE_JPC_PIRON), 1);
    // Out and back in again.
    ball.SetPosition(at + eng::vec3(0.0f, 2.0f, 0.0f));
    RunSteps(3);
    ball.SetPosition(at);
    RunSteps(3);
    EXPECT_EQ(panel.nowCounter(), 1);
    EXPECT_EQ(Owed(), 3);
    EXPECT_EQ(Played(SE::SE_JPC_PIRON), 1);
    EXPECT_EQ(CountOf("square.panel"), 1);
    // The flash ends on red, stopping just short of it.
    RunSteps(20);
    EXPECT_NEAR(panel.tile->material.color.r, 1.0f, 1e-5f);
    EXPECT_LT(panel.tile->material.color.g, 0.06f);
}

TEST_F(SquareMachineTest, BodiesOtherThanLotteryBallsLightNothing) {
    eng::GameObject& stone = Scene().CreateObject("Stone");
    stone.SetPosition(Panel(10).Object().Position() + eng::vec3(0.0f, 0.3f, 0.0f));
    eng::phys::BodyDesc d;
    d.type = eng::phys::BodyType::Kinematic;
    d.shape = eng::phys::Shape::MakeSphere(0.25f);
    stone.AddComponent<eng::RigidBody>(d);
    RunSteps(3);
    EXPECT_EQ(Manager().HitCounter(), 0);
    EXPECT_EQ(Owed(), 0);
}

TEST_F(SquareMachineTest, BothBallsOutWithFortyLitPaysTheirPanelsAndEnds) {
    State().music.nowPlayBGMID = BGM::BGM_SJPC;
    StartChance();
    EXPECT_TRUE(Manager().jpcParent->ActiveSelf());
    Light(0, 40);
    TakeOut(*Ball(0));
    Step();
    EXPECT_EQ(Manager().finishBallCounter, 1);
    EXPECT_EQ(Manager().panelDigit->value, 24);
    TakeOut(*Ball(1));
    Step();
    EXPECT_EQ(Manager().finishBallCounter, 2);
    EXPECT_EQ(Played(SE::SE_JPC_FINISH), 2);
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 200));
    EXPECT_EQ(Posts(), std::vector<int32_t>{-120});
    EXPECT_EQ(Owed(), 120);
    EXPECT_EQ(State().jackpot.jackpotNum, 0);
    EXPECT_EQ(MusicId(), BGM::BGM_SJPC);  // no change of music
    EXPECT_EQ(Played(SE::SE_THUNDER), 0);
    EXPECT_FALSE(Manager().jpcParent->ActiveSelf());
    // Each phase's panels and coins: all in the chance, none past it.
    for (const char* field : {"\"coins\":120", "\"completed\":false", "\"chanceLit\":40", "\"chanceCoins\":120",
                              "\"jackpotLit\":0", "\"jackpotCoins\":0"})
        EXPECT_NE(LastOf("square.end").find(field), std::string::npos) << field << " in " << LastOf("square.end");
}

// The bound on a lottery: a square completed at once sends ten more real balls onto the board;
// with the gate cut to drop 12 s in, every one of the twelve leaves over the open front within
// seconds, and the gate stands again for the next lottery.
TEST_F(SquareMachineTest, TheDroppedGateEmptiesAJackpotBoardAndStandsAgain) {
    auto& keeper = Find<TimedRelease>(SQUARE_GATE_KEEPER_PART);
    keeper.releaseSeconds = 12.0;
    lottery = Manager().StartSequence(Manager().PlayLottery());
    ASSERT_TRUE(RunUntil([&] { return Ball(1) != nullptr; }, 100));
    Light(0, 64);
    ASSERT_TRUE(RunUntil([&] { return keeper.Released(); }, 13 * 50));
    EXPECT_EQ(CountOf("square.gate_open"), 1);
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 20 * 50));
    EXPECT_EQ(Manager().finishBallCounter, square::BALL_COUNT);
    Step();
    EXPECT_FALSE(keeper.Released());
    EXPECT_EQ(CountOf("square.gate_open"), 1);
}

TEST_F(SquareMachineTest, ChanceWithNothingLitPostsNothing) {
    StartChance();
    TakeOut(*Ball(0));
    TakeOut(*Ball(1));
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 200));
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(Owed(), 0);
}

// How the chance ends decides the jackpot phase's count: each phase-1 ball still on the board
// when the square completes pays 100 when it leaves.
struct CompletionCase {
    const char* name;
    bool firstOutBefore;   // ball 0 left in an earlier step
    bool secondOutSameStep;  // ball 1 leaves in the step the 64th panel lights
    int32_t jackpot;       // with no panel lit again and every ball leaving
};

class SquareCompletion : public SquareMachineTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(SquareCompletion, SquareCompletedStartsTheJackpot) {
    const CompletionCase& c = GetParam();
    StartChance();
    Light(0, 63);
    if (c.firstOutBefore) {
        TakeOut(*Ball(0));
        Step();
        ASSERT_EQ(Manager().finishBallCounter, 1);
    }
    if (c.secondOutSameStep) TakeOut(*Ball(1));
    Light(63, 64);
    Step();
    EXPECT_EQ(Played(SE::SE_THUNDER), 1);
    EXPECT_EQ(CountOf("square.complete"), 1);
    EXPECT_EQ(Posts().back(), 21);
    EXPECT_EQ(MusicId(), -1);  // stopped for the thunder
    // The ten jackpot balls come 3 s later, 0.4 s apart.
    ASSERT_TRUE(RunUntil([&] { return Ball(11) != nullptr; }, 400));
    EXPECT_EQ(MusicId(), BGM::BGM_SJP);
    for (int k = 0; k < 12; ++k)
        if (Ball(k)) TakeOut(*Ball(k));
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 300));
    EXPECT_EQ(State().jackpot.jackpotNum, c.jackpot);
    EXPECT_EQ(State().jackpot.jackpotType, 0);
    EXPECT_EQ(Posts().back(), -c.jackpot);
    EXPECT_EQ(Manager().jackpotDigit->value, c.jackpot);
    // Panels: 64 x 3; balls: 100 each in the jackpot phase.
    EXPECT_EQ(Owed(), 192 + c.jackpot);
    EXPECT_FALSE(Manager().jpcParent->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Chance, SquareCompletion,
                         ::testing::Values(CompletionCase{"BothOnBoard", false, false, 1200},
                                           CompletionCase{"OneOnBoard", true, false, 1100},
                                           CompletionCase{"SecondLeavesInTheSameStep", true, true, 1000}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

TEST_F(SquareMachineTest, JackpotPhaseOpensLayerAfterLayerAtTenCoinsEach) {
    StartChance();
    Light(0, 64);
    ASSERT_TRUE(RunUntil([&] { return Ball(11) != nullptr; }, 400));
    const int32_t before = Owed();
    Light(0, 64);  // the second layer, yellow
    EXPECT_EQ(Manager().HitCounter(), 128);
    Light(0, 5);   // the third layer, red
    EXPECT_EQ(Panel(4).nowCounter(), 3);
    EXPECT_EQ(Panel(5).nowCounter(), 2);
    EXPECT_EQ(Owed() - before, 69 * 10);
    RunSeconds(0.5);  // the last ball's 0.4 s, then the jackpot phase's count
    EXPECT_EQ(Manager().panelDigit->value, 69);
    EXPECT_EQ(Manager().jackpotDigit->value, 690);
    RunSteps(20);
    EXPECT_EQ(Panel(4).tile->material.color.r, 1.0f);
    EXPECT_LT(Panel(4).tile->material.color.g, 0.06f);  // red
    EXPECT_GT(Panel(5).tile->material.color.g, 0.85f);  // yellow
    for (int k = 0; k < 12; ++k)
        if (Ball(k)) TakeOut(*Ball(k));
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 300));
    EXPECT_EQ(State().jackpot.jackpotNum, 1200 + 690);
}

TEST_F(SquareMachineTest, ResetColorDarkensThePanelsAndClearsTheCount) {
    Light(0, 10);
    RunSteps(25);
    Manager().ResetColor();
    EXPECT_EQ(Manager().HitCounter(), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Panel(i).nowCounter(), 0);
        EXPECT_EQ(Panel(i).tile->material.color, square::DARK);
    }
}

TEST_F(SquareMachineTest, ResetColorStopsAFlashStillRunning) {
    // Lit a few steps before the main lottery resets the board: the flash must not bring the
    // colour back after the reset.
    Light(0, 3);
    RunSteps(4);
    Manager().ResetColor();
    RunSteps(25);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Panel(i).tile->material.color, square::DARK) << i;
}

TEST_F(SquareMachineTest, BoardRocksWithinFiveDegreesAllTheTime) {
    SquareBoard& reel = Find<SquareBoard>(SQUARE_BOARD_PART);
    Step();  // the phases are drawn when the scene starts
    float maxX = 0.0f, maxZ = 0.0f;
    const float a1 = reel.angle1;
    for (int i = 0; i < 500; ++i) {
        const eng::vec3 tilt = SquareBoard::TiltFor(reel.angle1, reel.angle2);
        maxX = std::max(maxX, std::fabs(tilt.x));
        maxZ = std::max(maxZ, std::fabs(tilt.z));
        // The phases stay within one period of the sine.
        ASSERT_GE(reel.angle1, 0.0f);
        ASSERT_LT(reel.angle1, 2.0f);
        ASSERT_GE(reel.angle2, 0.0f);
        ASSERT_LT(reel.angle2, 2.0f);
        Step();
    }
    // 500 steps of 0.0043, less the whole period it wrapped.
    EXPECT_NEAR(std::fmod(reel.angle1 - a1 + 4.0f, 2.0f), 500 * 0.0043f - 2.0f, 1e-3f);
    EXPECT_LE(maxX, 5.0f);
    EXPECT_GT(maxX, 4.9f);  // a whole period of the slower motion
    EXPECT_GT(maxZ, 4.9f);
    // The board's body follows: its rotation relative to the tilt holder is the last tilt.
    eng::GameObject& board = *Scene().Find(SQUARE_BOARD_PART);
    // (The tilt repeats every 2 of phase, so a wrap in the last step does not matter.)
    const eng::quat expected = eng::QuatFromEuler(SquareBoard::TiltFor(reel.angle1 - 0.0043f, reel.angle2 - 0.0049f));
    EXPECT_GT(std::fabs(glm::dot(board.LocalRotation(), expected)), 0.99999f);
}

}  // namespace
}  // namespace game::testing
