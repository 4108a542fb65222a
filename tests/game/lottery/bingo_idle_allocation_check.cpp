// The bingo card and the bingo chance machine between lotteries: the wheel turns every physics
// step and the card's badges blink on real time for the whole life of the pusher scene, so their
// frames must not touch the heap, as no idle frame of the game does.
//
// Counted by the test support's counting allocator, which is why it is an executable of its own.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/lottery/bingo_chance_wheel.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"
#include "support/counting_allocator.hpp"
#include "support/headless_harness.hpp"

namespace game {
namespace {

TEST(BingoMachineIdleFrame, AllocatesNothing) {
    GameSession session;
    test::HeadlessHarness h;
    DefineGamePhysics(h.GetEngine());
    BingoMachineObjects made;
    h.Load("Bingo", [&session, &made](eng::Scene& scene) {
        InstallGameContext(scene, session);
        made = AddBingoMachine(scene);
        eng::GameObject& camera = scene.CreateObject("Main Camera");
        const CameraPose pose = PoseFor(LotteryKind::BINGO_CHANCE);
        camera.SetPosition(pose.position);
        camera.SetEulerAngles(pose.eulerDegrees);
        camera.AddComponent<eng::CameraComponent>();
    });
    eng::render::RenderFrame frame;
    // Two seconds for every list to reach its size (and a few blinks of the badges).
    for (int i = 0; i < 120; ++i) {
        h.GetEngine().Frame(1.0f / 60.0f);
        h.GetEngine().BuildFrame(frame);
    }
    const BingoChanceWheel* reel = h.GetScene().Find("Lot01_Reel")->GetComponent<BingoChanceWheel>();
    const float angleBefore = reel->angle;
    const uint64_t stepsBefore = h.Clock().step;
    test::StartCountingAllocations();
    for (int i = 0; i < 120; ++i) {
        h.GetEngine().Frame(1.0f / 60.0f);
        h.GetEngine().BuildFrame(frame);
    }
    EXPECT_EQ(test::StopCountingAllocations(), 0) << "allocations in two seconds of idle frames";
    // What the counted frames did, so a machine standing still cannot pass for an idle one.
    EXPECT_GE(h.Clock().step - stepsBefore, 99u);
    EXPECT_NE(reel->angle, angleBefore);
    EXPECT_FALSE(frame.ui.empty()) << "the card's images are drawn (without a renderer the 3D parts are not)";
}

}  // namespace
}  // namespace game
