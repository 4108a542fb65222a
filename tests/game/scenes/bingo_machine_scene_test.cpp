// The bingo chance machine where the pusher scene puts it: behind the table, framed by the main
// lottery's bingo chance camera, and run from the lottery queue by the real main lottery.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/projection.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/bingo.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/lottery/bingo_machine_desc.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/lottery/bingo_machine_shapes.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/scenes/jpc_objects.hpp"
#include "tests/game/lottery/bingo_fixture.hpp"

namespace game {
namespace {

namespace bm = bingo_machine;
using D = BINGO_DIVIDEND;

// Every number closed but the free cell's: a ball opens its number and pays 10, never a line.
BingoCard AllClosed() {
    BingoCard card;
    card.number = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    card.dividend = {D::NONE, D::NONE, D::NONE, D::NONE, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE};
    return card;
}

// Points of the machine a player must see: the wall's rim all round, the chute's end and the
// middle of every pocket.
std::vector<eng::vec3> MachinePoints() {
    std::vector<eng::vec3> points{bm::ChuteEnd()};
    const float rim = bm::WALL_RADIUS + bm::WALL_THICKNESS;
    for (int k = 0; k < 16; ++k) {
        const float a = glm::radians(22.5f * static_cast<float>(k));
        points.push_back(bm::CENTER + eng::vec3(rim * std::cos(a), bm::WALL_TOP, rim * std::sin(a)));
    }
    for (int pocket = 1; pocket <= bm::POCKETS; ++pocket) {
        const float a = glm::radians(bm::PocketAngle(pocket));
        const float mid = 0.5f * (bm::TRIGGER_INNER + bm::TRIGGER_OUTER);
        points.push_back(bm::CENTER + eng::vec3(mid * std::cos(a), 0.0f, mid * std::sin(a)));
    }
    return points;
}

class BingoMachineSceneTest : public testing::BingoSceneTest {
protected:
    // The table's geometry (with its camera), the jackpot-chance machines beside it, the bingo card
    // and machine, and the main lottery wired to them as the pusher scene wires it.
    void Build() {
        Load("Table", [this](eng::Scene& scene) {
            machine::MachineDesc table;
            AddTableGeometry(table);
            machine::BuildMachine(scene, table);
            const JpcMachines jpc = AddJpcMachines(scene);
            made = AddBingoMachine(scene);
            made.card->card = AllClosed();
            camera = scene.Find("Main Camera");
            goal = &scene.CreateObject("Goal");
            manager = &scene.CreateObject("MainLotManager").AddComponent<MainLotManager>();
            manager->lot01Scpt = made.Lottery();
            manager->lot02Scpt = jpc.square;
            manager->lot03Scpt = jpc.big;
            manager->cameraObj = camera;
            manager->goalObj = goal;
        });
        harness.RunSteps(1);
    }
    // Runs until the main lottery reports the lottery over (at most a minute).
    bool RunLottery() {
        for (int step = 0; step < 3000; ++step) {
            harness.RunSteps(1);
            if (!EventsOf("lottery.end").empty()) return true;
        }
        return false;
    }

    BingoMachineObjects made;
    eng::GameObject* camera = nullptr;
    eng::GameObject* goal = nullptr;
    MainLotManager* manager = nullptr;
};

TEST_F(BingoMachineSceneTest, TheBingoChanceCameraSeesTheWholeMachineWithinTapReach) {
    const CameraPose pose = PoseFor(LotteryKind::BINGO_CHANCE);
    eng::GameObject& cameraObject = Load("Camera", [](eng::Scene&) {}).CreateObject("Camera");
    cameraObject.SetPosition(pose.position);
    cameraObject.SetEulerAngles(pose.eulerDegrees);
    eng::render::Camera view;
    view.view = eng::ViewMatrix(cameraObject);
    view.fovYDegrees = 60.0f;
    // The portrait phone the game is laid out for, and a wide desktop window.
    const eng::vec2 screens[] = {eng::ui::kReferenceCanvas, eng::vec2(960.0f, 540.0f)};
    for (const eng::vec2 screen : screens) {
        for (const eng::vec3& point : MachinePoints()) {
            const eng::vec3 p = eng::render::WorldToWindow(view, screen, point);
            SCOPED_TRACE(std::to_string(screen.x) + " wide, point " + std::to_string(point.x) + ", " +
                         std::to_string(point.y) + ", " + std::to_string(point.z));
            EXPECT_LT(p.z, 1.0f);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, screen.x);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, screen.y);
        }
        // The ball is made a little above the top edge and rolls into view down the chute.
        const eng::vec3 spawn = eng::render::WorldToWindow(view, screen, bm::SPAWN_POINT);
        EXPECT_GT(spawn.x, 0.0f);
        EXPECT_LT(spawn.x, screen.x);
        EXPECT_LT(spawn.y, 1.1f * screen.y);
    }
    // A tap's ray reaches 15 units: the ball anywhere in the machine is within that.
    EXPECT_LT(glm::length(bm::SPAWN_POINT - pose.position), 15.0f);
    for (const eng::vec3& point : MachinePoints()) EXPECT_LT(glm::length(point - pose.position), 15.0f);
}

TEST_F(BingoMachineSceneTest, TheMainLotteryRunsAQueuedBingoChanceBesideTheTable) {
    Build();
    globals().AddLottary(LotteryKind::BINGO_CHANCE);
    ASSERT_TRUE(RunLottery()) << "the bingo chance did not end within a minute";
    const std::vector<std::string> balls = EventsOf("lottery.ball");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_NE(balls[0].find("\"machine\":\"bingo\""), std::string::npos);
    ASSERT_EQ(EventsOf("bingo.number").size(), 1u);
    EXPECT_EQ(globals().GetWin(0), 10) << "one number opened";
    EXPECT_TRUE(globals().canWinCoin);
    EXPECT_TRUE(globals().GetLottaryAll().empty());
    RunSeconds(3.0);  // the camera's flight home and the card's slide
    EXPECT_FALSE(made.card->isShowed);
    EXPECT_EQ(made.machine->FaceOf(1), 0) << "the numbers are back on the pockets";
    EXPECT_NEAR(glm::length(camera->Position() - PoseFor(LotteryKind::NONE).position), 0.0f, 0.05f);
}

TEST_F(BingoMachineSceneTest, InTheSpecialModeTheWheelIsOnThePocketsBeforeTheCameraArrives) {
    globals().setSlotMode(Globals::SLOT_MODE_SPECIAL);
    Build();
    globals().AddLottary(LotteryKind::BINGO_CHANCE);
    RunSeconds(1.1);  // the main lottery's first look at the queue
    ASSERT_EQ(EventsOf("lottery.start").size(), 1u);
    ASSERT_TRUE(EventsOf("lottery.ball").empty()) << "still flying out";
    for (int pocket = 1; pocket <= bm::POCKETS; ++pocket)
        EXPECT_EQ(made.machine->FaceOf(pocket), lot().continueChancePocket[static_cast<size_t>(pocket - 1)]) << pocket;
    ASSERT_TRUE(RunLottery());
    EXPECT_EQ(EventsOf("continue.prize").size() + EventsOf("continue.end").size(), 1u);
    EXPECT_TRUE(EventsOf("bingo.number").empty()) << "the continue chance leaves the card alone";
}

}  // namespace
}  // namespace game
