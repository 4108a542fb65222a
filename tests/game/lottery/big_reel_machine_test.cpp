// The big reel in a scene: a real ball dropped on the turning reel lands in one pocket, and
// lotteries whose landing the test makes itself (a parked ball reported by a chosen pocket) show
// each dividend's effect, the jackpot's climb and stop, and the reel's speed through a lottery.
#include <cmath>

#include "game/lottery/big_reel_cup.hpp"
#include "game/lottery/big_reel_drum.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/jpc_fixture.hpp"
#include "game/lottery/timed_release.hpp"
#include "game/media/digit_system.hpp"

namespace game::testing {
namespace {

using big_reel::DIVIDEND;

class BigReelMachineTest : public JpcMachineTest {
protected:
    void SetUp() override {
        JpcMachineTest::SetUp();
        layout = DefaultBigReelLayout();
        desc = BigReelMachine(layout);
        Build(desc);
    }
    BigReelLottery& Manager() { return Find<BigReelLottery>(BIG_MANAGER_PART); }
    BigReelDrum& Reel() { return Find<BigReelDrum>(BIG_REEL_PART); }
    BigReelCup& Pocket(int i) {
        BigReelCup* found = nullptr;
        Scene().ForEachObject([&](eng::GameObject& o) {
            if (auto* t = o.GetComponent<BigReelCup>(); t && t->pocketIndex == i) found = t;
        });
        EXPECT_NE(found, nullptr) << i;
        return *found;
    }
    int PocketOf(DIVIDEND d) const {
        for (size_t i = 0; i < layout.pockets.size(); ++i)
            if (layout.pockets[i].dividend == d) return static_cast<int>(i);
        return -1;
    }
    eng::GameObject* TheBall() { return Scene().FindWithTag(Globals::TAG_LOTTERY_BALL); }

    // Starts a lottery with the ball parked and runs until it has been released.
    void Release() {
        parking = true;
        lottery = Manager().StartSequence(Manager().PlayLottery());
        ASSERT_TRUE(RunUntil([&] { return TheBall() != nullptr; }, 300));
    }

    BigReelLayout layout;
    machine::MachineDesc desc;
    eng::SequenceHandle lottery;
};

TEST_F(BigReelMachineTest, ARealBallLandsInExactlyOnePocket) {
    lottery = Manager().StartSequence(Manager().PlayLottery());
    ASSERT_TRUE(RunUntil([&] { return Manager().dividend != DIVIDEND::NONE; }, 200 * 50));
    EXPECT_EQ(Manager().PocketsEntered(), 1);
    EXPECT_EQ(CountOf("big.cradle_out"), 0);
    EXPECT_GE(Manager().landedPocket, 0);
    EXPECT_EQ(Pocket(Manager().landedPocket).dividend, Manager().dividend);
    // It stays there while the reel stops and the result stands.
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 400));
    EXPECT_EQ(Manager().PocketsEntered(), 1);
    EXPECT_EQ(CountOf("big.land"), 1);
    EXPECT_EQ(CountOf("lottery.ball"), 1);
}

// However a ride goes, it ends: past the fallback's bound the cradle comes out, the ball rests on
// the bare ring and the next cup takes it. Here the bound is cut to a moment after the release,
// when the ball lies on the cradle and no lifter has thrown it yet.
TEST_F(BigReelMachineTest, AnOverlongRideEndsOnTheBareRingAndTheCradleComesBack) {
    auto& keeper = Find<TimedRelease>(BIG_CRADLE_KEEPER_PART);
    eng::GameObject& cradle = *Scene().Find(BIG_CRADLE_PART);
    keeper.releaseSeconds = 3.0;  // the title's 2.4 s, then 0.6 s of the ride
    lottery = Manager().StartSequence(Manager().PlayLottery());
    ASSERT_TRUE(RunUntil([&] { return !cradle.ActiveSelf(); }, 4 * 50));
    EXPECT_EQ(CountOf("big.cradle_out"), 1);
    ASSERT_TRUE(RunUntil([&] { return Manager().dividend != DIVIDEND::NONE; }, 10 * 50));
    EXPECT_EQ(Manager().PocketsEntered(), 1);
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 400));
    Step();
    EXPECT_TRUE(cradle.ActiveSelf());
    EXPECT_EQ(CountOf("big.cradle_out"), 1);
}

struct DividendCase {
    DIVIDEND dividend;
    int32_t win;             // win counter 0 afterwards, with the jackpot at 2001
    std::vector<int32_t> posts;
    bool squareQueued;
    int32_t jackpotNum;
};

class BigReelDividend : public BigReelMachineTest, public ::testing::WithParamInterface<DividendCase> {};

TEST_P(BigReelDividend, EachPocketsEffect) {
    const DividendCase& c = GetParam();
    State().globals.AddLottary(LotteryKind::BINGO_CHANCE);  // already waiting
    State().music.nowPlayBGMID = BGM::BGM_BJPC;
    Release();
    Step();  // the jackpot's first increase came with the release: 2001
    ASSERT_EQ(Manager().jackpot, 2001);
    Pocket(PocketOf(c.dividend)).OnTriggerEnter(*TheBall());
    Step();
    EXPECT_EQ(Owed(), c.win);
    EXPECT_EQ(Posts(), c.posts);
    EXPECT_EQ(State().jackpot.jackpotNum, c.jackpotNum);
    EXPECT_EQ(Played(SE::SE_JPC_HIT), 1);
    EXPECT_EQ(Played(SE::SE_THUNDER), c.dividend == DIVIDEND::JACKPOT ? 1 : 0);
    if (c.dividend == DIVIDEND::JACKPOT) {
        EXPECT_EQ(State().jackpot.jackpotType, 1);
        // The hit and the thunder in the same step, the coins owed before the music stops.
        EXPECT_EQ(audio.OneShots().back().clip, effectClips[SE::SE_THUNDER]);
        EXPECT_EQ(MusicId(), BGM::BGM_BJPC);
    }
    std::vector<LotteryKind> expected{LotteryKind::BINGO_CHANCE};
    if (c.squareQueued) expected.push_back(LotteryKind::SQUARE_JPC);
    EXPECT_EQ(std::vector<LotteryKind>(State().globals.GetLottaryAll().begin(), State().globals.GetLottaryAll().end()), expected);
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 400));
    EXPECT_EQ(MusicId(), -1);
    EXPECT_EQ(Owed(), c.win);  // nothing more
    // The end tells what it paid and why: the ride of two steps, and the jackpot it stopped at.
    const std::string end = LastOf("big.end");
    for (const std::string& field : {std::string("\"dividend\":\"") + big_reel::DividendName(c.dividend) + "\"",
                                     std::string("\"jackpotAtLanding\":2001"), std::string("\"rideSeconds\":0.04"),
                                     std::string("\"squareQueued\":") + (c.squareQueued ? "true" : "false")})
        EXPECT_NE(end.find(field), std::string::npos) << field << " in " << end;
}

INSTANTIATE_TEST_SUITE_P(Pockets, BigReelDividend,
                         ::testing::Values(DividendCase{DIVIDEND::WIN100, 100, {-100}, false, 0},
                                           DividendCase{DIVIDEND::WIN200, 200, {-200}, false, 0},
                                           DividendCase{DIVIDEND::CJPC, 0, {2}, true, 0},
                                           DividendCase{DIVIDEND::JACKPOT, 2001, {}, false, 2001}),
                         [](const ::testing::TestParamInfo<DividendCase>& info) {
                             return std::string(big_reel::DividendName(info.param.dividend));
                         });

TEST_F(BigReelMachineTest, LandingAfterThreePointOneSecondsWinsTwoThousandEleven) {
    Release();
    const uint64_t released = engine->GetClock().step;
    // 3.1 s after the release, 155 steps.
    while (engine->GetClock().step < released + 155) Step();
    Pocket(PocketOf(DIVIDEND::JACKPOT)).OnTriggerEnter(*TheBall());
    Step();
    EXPECT_EQ(Manager().jackpot, 2011);
    EXPECT_EQ(Manager().jackpotDigit->value, 2011);
    EXPECT_EQ(State().jackpot.jackpotNum, 2011);
    // The climb has stopped with the landing.
    RunSeconds(1.0);
    EXPECT_EQ(Manager().jackpot, 2011);
}

TEST_F(BigReelMachineTest, LaterEntryOfTheSameStepDecidesAndEmptyPocketsDoNothing) {
    Release();
    Step();
    const int win100 = PocketOf(DIVIDEND::WIN100), win200 = PocketOf(DIVIDEND::WIN200);
    Pocket(win100).OnTriggerEnter(*TheBall());
    Pocket(win200).OnTriggerEnter(*TheBall());
    Pocket(win200).dividend = DIVIDEND::NONE;  // a pocket without a result
    Pocket(win200).OnTriggerEnter(*TheBall());
    // Something other than a lottery ball.
    eng::GameObject& stone = Scene().CreateObject("Stone");
    Pocket(win100).OnTriggerEnter(stone);
    Step();
    EXPECT_EQ(Owed(), 200);
}

TEST_F(BigReelMachineTest, ReelIdlesAtFullSpeedSlowsInALotteryStopsAtTheLandingAndRecovers) {
    RunSteps(300);
    EXPECT_EQ(Reel().motion.spd, big_reel::ReelMotion::IDLE_SPEED);  // never slows between lotteries
    const float before = Reel().motion.angle;
    Step();
    EXPECT_NEAR(std::fmod(Reel().motion.angle - before + 360.0f, 360.0f), 0.465f, 1e-4f);
    EXPECT_GE(Reel().motion.angle, 0.0f);  // kept within one turn
    EXPECT_LT(Reel().motion.angle, 360.0f);
    Release();
    RunSteps(100);
    EXPECT_LT(Reel().motion.spd, 0.465f);
    EXPECT_GT(Reel().motion.spd, 0.464f);
    Pocket(0).OnTriggerEnter(*TheBall());
    Step();
    RunSteps(20);
    EXPECT_EQ(Reel().motion.spd, 0.0f);
    // The body is where the angle says: turned about the machine's z only.
    const eng::GameObject& reel = *Scene().Find(BIG_REEL_PART);
    const eng::quat r = reel.Rotation();
    const eng::quat expected = reel.Parent()->Rotation() * eng::QuatFromEuler(eng::vec3(0.0f, 0.0f, Reel().motion.angle));
    EXPECT_GT(std::fabs(glm::dot(r, expected)), 0.9999f);
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 400));
    EXPECT_EQ(Reel().motion.spd, 0.0f);
    eng::GameObject* ball = TheBall();
    ASSERT_NE(ball, nullptr);
    RunSeconds(1.9);
    EXPECT_EQ(TheBall(), ball);
    RunSeconds(0.2);
    EXPECT_EQ(TheBall(), nullptr);
    EXPECT_EQ(Reel().motion.spd, big_reel::ReelMotion::IDLE_SPEED);
    EXPECT_FALSE(Reel().motion.canDecrease);
}

TEST_F(BigReelMachineTest, TitleZoomsInForTheLotteryAndOutAtItsEnd) {
    eng::GameObject& title = *Manager().bigJackpotObj;
    EXPECT_EQ(title.LocalScale(), eng::vec3(0.0f));
    lottery = Manager().StartSequence(Manager().PlayLottery());
    RunSteps(21);
    EXPECT_EQ(title.LocalScale(), eng::vec3(1.0f));
    EXPECT_EQ(Manager().jackpotDigit->value, 2000);
    parking = true;
    ASSERT_TRUE(RunUntil([&] { return TheBall() != nullptr; }, 300));
    Pocket(0).OnTriggerEnter(*TheBall());
    ASSERT_TRUE(RunUntil([&] { return lottery.IsDone(); }, 400));
    EXPECT_EQ(title.LocalScale(), eng::vec3(0.0f));
}

}  // namespace
}  // namespace game::testing
