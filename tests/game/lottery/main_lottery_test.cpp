// The main lottery against stand-in machines whose lotteries last a fixed time and note what the
// table looked like while they played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/media/scene_context.hpp"
#include "game/pusher/pusher.hpp"
#include "game/state/game_context.hpp"
#include "tests/support/headless_harness.hpp"

namespace game {
namespace {

// One lottery as it looked when its play began. The defaults for the flags are the opposite of
// what a running lottery should show (coins winnable, pusher free, coins loose, goal visible), so
// a field that was never filled in fails the checks instead of passing by accident.
struct Snapshot {
    LotteryKind kind = LotteryKind::NONE;
    double startedAt = 0.0;
    bool canWinCoin = true;
    bool canPusher = true;
    LotteryKind onStage = LotteryKind::NONE;
    eng::vec3 cameraPosition{0.0f};
    bool coinsHeld = false;
    bool goalShown = true;
};

// Stands in for all three machines, with the kind set per instance. The pointers have no fallback:
// played, coin, camera and goal are dereferenced unchecked in PlayLottery, so they must be set
// before a lottery can start.
class FakeMachine : public eng::ComponentOf<FakeMachine>, public LotteryMachine {
public:
    LotteryKind kind = LotteryKind::NONE;
    // Shared by the three machines, so the order of its entries is the order in which the
    // lotteries were played, whichever machine played them.
    std::vector<Snapshot>* played = nullptr;
    int prepared = 0;
    eng::GameObject* coin = nullptr;
    eng::GameObject* camera = nullptr;
    eng::GameObject* goal = nullptr;

    LotteryKind Kind() const override { return kind; }
    void PrepareLottery() override { ++prepared; }
    eng::Task<> PlayLottery() override {
        Snapshot s;
        s.kind = kind;
        s.startedAt = Time().GameTime();
        const GameState& state = Ctx(*this).state;
        s.canWinCoin = state.globals.canWinCoin;
        s.canPusher = state.pusher.canPusher;
        s.onStage = state.lottery.onStage;
        s.cameraPosition = camera->Position();
        s.coinsHeld = coin->GetComponent<eng::RigidBody>()->IsHeld();
        s.goalShown = goal->ActiveSelf();
        // Recorded before the wait, so the size of played counts lotteries begun, not lotteries
        // finished.
        played->push_back(s);
        co_await eng::WaitSeconds(2.0f);
    }
};

class MainLotteryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is opened before the scene loads, so events recorded during loading are kept
        // too.
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
        harness.Load("Lottery", [this](eng::Scene& scene) { Build(scene); });
        session.events.AttachClock(&harness.Clock());
    }
    // The clock belongs to the harness, which is destroyed before the session; detaching it keeps
    // the session's event log from pointing at a clock that is gone.
    void TearDown() override { session.events.AttachClock(nullptr); }

    // Also run a second time by the test that enters the scene again. Every object pointer of the
    // fixture is assigned anew here, so after a reload they refer to the new scene and not to
    // destroyed objects.
    void Build(eng::Scene& scene) {
        InstallGameContext(scene, session);
        eng::GameObject& cam = scene.CreateObject("Main Camera");
        const CameraPose home = PoseFor(LotteryKind::NONE);
        cam.SetPosition(home.position);
        cam.SetEulerAngles(home.eulerDegrees);
        cam.AddComponent<eng::CameraComponent>();
        camera = &cam;

        eng::GameObject& floor = scene.CreateObject("Floor");
        eng::phys::BodyDesc fd;
        fd.type = eng::phys::BodyType::Static;
        fd.shape = eng::phys::Shape::MakeBox(eng::vec3(5.0f, 0.5f, 5.0f));
        floor.SetPosition(eng::vec3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<eng::RigidBody>(fd);

        eng::GameObject& c = scene.CreateObject("Coin");
        c.SetTag(Globals::TAG_COIN);
        c.SetPosition(eng::vec3(0.3f, 0.1f, -0.2f));
        eng::phys::BodyDesc cd;
        cd.shape = eng::phys::Shape::MakeCylinder(0.5f, 0.1f);
        c.AddComponent<eng::RigidBody>(cd);
        coin = &c;

        goal = &scene.CreateObject("Goal");
        eng::GameObject& machines = scene.CreateObject("Machines");
        auto& manager = scene.CreateObject("MainLotManager").AddComponent<MainLotManager>();
        // The order matters: index 0, 1 and 2 end up in lot01Scpt, lot02Scpt and lot03Scpt below,
        // so a changed order here would wire a machine of the wrong kind to a slot.
        const LotteryKind kinds[3] = {LotteryKind::BINGO_CHANCE, LotteryKind::SQUARE_JPC, LotteryKind::BIG_JPC};
        FakeMachine* made[3];
        for (int i = 0; i < 3; ++i) {
            auto& m = scene.CreateObject("Machine", &machines).AddComponent<FakeMachine>();
            m.kind = kinds[i];
            m.played = &played;
            m.coin = coin;
            m.camera = camera;
            m.goal = goal;
            made[i] = &m;
        }
        bingo = made[0];
        square = made[1];
        big = made[2];
        manager.lot01Scpt = bingo;
        manager.lot02Scpt = square;
        manager.lot03Scpt = big;
        manager.goalObj = goal;
        manager.cameraObj = camera;
        // The local reference hides the member of the same name, hence the explicit this.
        this->manager = &manager;
    }

    // Steps are 0.02 s long. Adding 0.5 rounds to the nearest step, so a quotient that falls just
    // under a whole number does not lose one: 5.0 s gives 250 steps.
    void RunSeconds(double seconds) { harness.RunSteps(static_cast<int>(seconds / 0.02 + 0.5)); }
    // The closing quote is part of the search text, so a type that merely begins with the given
    // one is not counted.
    int CountEvents(const std::string& type) const {
        int n = 0;
        for (const std::string& e : events) n += e.find("\"type\":\"" + type + "\"") != std::string::npos ? 1 : 0;
        return n;
    }

    GameSession session;  // a fresh run per test, outliving the harness's engine
    test::HeadlessHarness harness{3};
    std::vector<std::string> events;
    std::vector<Snapshot> played;
    eng::GameObject* camera = nullptr;
    eng::GameObject* coin = nullptr;
    eng::GameObject* goal = nullptr;
    FakeMachine* bingo = nullptr;
    FakeMachine* square = nullptr;
    FakeMachine* big = nullptr;
    MainLotManager* manager = nullptr;
};

TEST_F(MainLotteryTest, AnEmptyQueueOnlyPollsAndTouchesNothing) {
    const eng::vec3 before = camera->Position();
    RunSeconds(5.0);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(session.state.globals.canWinCoin);
    EXPECT_TRUE(session.state.pusher.canPusher);
    // Compared exactly, since without a lottery the camera must not move even slightly.
    EXPECT_EQ(camera->Position(), before);
    EXPECT_FALSE(coin->GetComponent<eng::RigidBody>()->IsHeld());
    EXPECT_EQ(CountEvents("lottery.start"), 0);
}

TEST_F(MainLotteryTest, QueuedLotteriesRunOldestFirstWithTheTableFrozenAndTheCameraAtTheMachine) {
    // Queued in an order that differs from that of the machine slots, so a manager that went by
    // slot instead of by age would fail.
    session.state.globals.AddLottary(LotteryKind::SQUARE_JPC);
    session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    session.state.globals.AddLottary(LotteryKind::BIG_JPC);
    // Enough for all three: each takes up to 1 s of waiting, 2.02 s out, 2 s of play and 2.02 s
    // home, about 7 s, so some 21 s together.
    RunSeconds(30.0);
    ASSERT_EQ(played.size(), 3u);
    const LotteryKind order[3] = {LotteryKind::SQUARE_JPC, LotteryKind::BINGO_CHANCE, LotteryKind::BIG_JPC};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Snapshot& s = played[i];
        EXPECT_EQ(s.kind, order[i]);
        EXPECT_FALSE(s.canWinCoin);
        EXPECT_FALSE(s.canPusher);
        EXPECT_TRUE(s.coinsHeld);
        EXPECT_FALSE(s.goalShown);
        EXPECT_EQ(s.onStage, s.kind);
        // The move stops one step short of its end: close, not snapped.
        const eng::vec3 pose = PoseFor(s.kind).position;
        EXPECT_NEAR(s.cameraPosition.x, pose.x, 1e-3f);
        EXPECT_NEAR(s.cameraPosition.y, pose.y, 1e-3f);
        EXPECT_NEAR(s.cameraPosition.z, pose.z, 1e-3f);
    }
    // Between two lotteries: 2 s play, 101 steps home, at least the 1 s wait, 101 steps out.
    for (size_t i = 1; i < 3; ++i) EXPECT_GE(played[i].startedAt - played[i - 1].startedAt, 2.0 + 2.02 + 1.0 + 2.02 - 1e-9);
    EXPECT_TRUE(session.state.globals.canWinCoin);
    EXPECT_TRUE(session.state.pusher.canPusher);
    EXPECT_TRUE(goal->ActiveSelf());
    EXPECT_FALSE(coin->GetComponent<eng::RigidBody>()->IsHeld());
    EXPECT_EQ(session.state.lottery.onStage, LotteryKind::NONE);
    EXPECT_TRUE(session.state.globals.GetLottaryAll().empty());
    EXPECT_EQ(CountEvents("lottery.start"), 3);
    EXPECT_EQ(CountEvents("lottery.end"), 3);
    // Two moves per lottery, one out to the machine and one home.
    EXPECT_EQ(CountEvents("camera.move"), 6);
    // The bingo wheel gets ready for its own lottery; the square board for both jackpot chances.
    EXPECT_EQ(bingo->prepared, 1);
    EXPECT_EQ(square->prepared, 2);
    EXPECT_EQ(big->prepared, 0);
}

TEST_F(MainLotteryTest, ASlotDrawOrAJackpotHoldsTheQueueBackUntilItEnds) {
    for (int holder = 0; holder < 2; ++holder) {
        SCOPED_TRACE(holder == 0 ? "slot draw" : "jackpot");
        // A reference, so setting hold below switches the real flag in the session's state.
        bool& hold = holder == 0 ? session.state.slot.isSlot : session.state.jackpot.isJackpot;
        played.clear();
        hold = true;
        session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
        RunSeconds(6.0);
        EXPECT_TRUE(played.empty());
        // The entry must stay queued while it is held back, not be taken and then delayed.
        EXPECT_EQ(session.state.globals.GetLottaryAll().size(), 1u);
        hold = false;
        const double freed = harness.Clock().GameTime();
        // The latest allowed start is 3.04 s after the release, so 4 s is enough to see it.
        RunSeconds(4.0);
        ASSERT_EQ(played.size(), 1u);
        // Within the 1 s poll plus the 101-step camera move.
        EXPECT_LE(played[0].startedAt - freed, 1.0 + 2.04 + 1e-9);
        // Lets the lottery finish before the next holder is tried: started by 3.04 s, it plays 2 s
        // and needs 2.02 s for the way home, about 7.1 s of the 10 s run since the release.
        RunSeconds(6.0);
    }
}

TEST_F(MainLotteryTest, FreezingHoldsEveryCoinWhereItIsAndThawingKeepsThePose) {
    RunSeconds(1.0);  // the coin settles on the floor
    const eng::vec3 rest = coin->Position();
    // Called directly with an empty queue, so only the freeze itself is tested, with no lottery or
    // camera move around it.
    manager->StopAllCoin();
    EXPECT_TRUE(coin->GetComponent<eng::RigidBody>()->IsHeld());
    EXPECT_FALSE(session.state.pusher.canPusher);
    EXPECT_EQ(harness.GetEngine().Physics().solverIterations, MainLotManager::FROZEN_SOLVER_ITERATIONS);
    RunSeconds(1.0);
    // Exact equality: a held coin may not drift at all, while after thawing a small tolerance
    // allows for contact with the floor.
    EXPECT_EQ(coin->Position(), rest);
    manager->StartAllCoin();
    EXPECT_FALSE(coin->GetComponent<eng::RigidBody>()->IsHeld());
    EXPECT_TRUE(session.state.pusher.canPusher);
    EXPECT_EQ(harness.GetEngine().Physics().solverIterations, MainLotManager::TABLE_SOLVER_ITERATIONS);
    RunSeconds(0.5);
    EXPECT_NEAR(coin->Position().y, rest.y, 1e-3f);
}

TEST_F(MainLotteryTest, EnteringTheSceneAgainRestoresWhatAnInterruptedLotteryLeft) {
    session.state.globals.canWinCoin = false;
    session.state.pusher.canPusher = false;
    session.state.lottery.onStage = LotteryKind::BIG_JPC;
    // The solver setting belongs to the engine and the flags above to the session. Both outlive a
    // scene, so loading alone does not reset them.
    harness.GetEngine().SetSolverIterations(MainLotManager::FROZEN_SOLVER_ITERATIONS);
    harness.Load("Lottery", [this](eng::Scene& scene) { Build(scene); });
    // A single step with nothing queued: the restoring has to happen as the scene starts, not at
    // the end of some later lottery.
    harness.RunSteps(1);
    EXPECT_TRUE(session.state.globals.canWinCoin);
    EXPECT_TRUE(session.state.pusher.canPusher);
    EXPECT_EQ(session.state.lottery.onStage, LotteryKind::NONE);
    EXPECT_EQ(harness.GetEngine().Physics().solverIterations, MainLotManager::TABLE_SOLVER_ITERATIONS);
}

}  // namespace
}  // namespace game
