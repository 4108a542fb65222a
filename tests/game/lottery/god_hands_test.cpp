// Tap to push: the ray from the camera, what it may hit, and the push each machine gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/lottery/god_hands.hpp"
#include "game/lottery/lot_ball.hpp"
#include "game/lottery/tap_flash.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"
#include "tests/support/headless_harness.hpp"

namespace game {
namespace {

constexpr eng::vec2 kScreen{540.0f, 960.0f};
constexpr float kStep = 0.02f;
constexpr float kHeight = 2.0f;

class GodHandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
        harness.Load("Hands", [this](eng::Scene& scene) {
            InstallGameContext(scene, session);
            // The camera looking along +z at the ball 5 units in front of it, in no gravity so
            // that only a push moves it; both above y 0, where a lottery ball is put back.
            scene.Physics().SetGravity(eng::vec3(0.0f));
            eng::GameObject& camera = scene.CreateObject("Main Camera");
            camera.SetPosition(eng::vec3(0.0f, kHeight, 0.0f));
            camera.AddComponent<eng::CameraComponent>();
            eng::GameObject& b = scene.CreateObject("Ball");
            b.SetTag(Globals::TAG_LOTTERY_BALL);
            b.SetPosition(eng::vec3(0.0f, kHeight, 5.0f));
            eng::phys::BodyDesc desc;
            desc.shape = eng::phys::Shape::MakeSphere(0.3f);
            desc.mass = 1.0f;
            body = &b.AddComponent<eng::RigidBody>(desc);
            ballSize = &b.AddComponent<LotBall>();
            ball = &b;
            hands = &scene.CreateObject("GodHands").AddComponent<GodHands>();
        });
    }

    eng::vec2 PixelOf(eng::vec3 world) {
        eng::vec2 pixel;
        EXPECT_TRUE(eng::ScreenPointOf(*harness.GetEngine().CurrentScene(), world, kScreen, pixel));
        return pixel;
    }
    // The ball's velocity after one step: the push it took, per unit mass, times the step.
    eng::vec3 PushedVelocity() {
        harness.RunSteps(1);
        return body->Velocity();
    }
    int Taps() const {
        int n = 0;
        for (const std::string& e : events) n += e.find("\"godhands.tap\"") != std::string::npos;
        return n;
    }

    GameSession session;
    test::HeadlessHarness harness{3};
    std::vector<std::string> events;
    eng::GameObject* ball = nullptr;
    eng::RigidBody* body = nullptr;
    LotBall* ballSize = nullptr;
    GodHands* hands = nullptr;
};

TEST_F(GodHandsTest, EachMachinePushesTheTappedBallItsOwnWay) {
    struct Case {
        LotteryKind machine;
        int halfWidth;  // random horizontal push in [-n, n), 0: none
        eng::vec3 fixed;
    };
    const Case cases[] = {
        {LotteryKind::NONE, 0, eng::vec3(0.0f)},
        {LotteryKind::BIG_JPC, 0, eng::vec3(0.0f, 0.0f, 200.0f)},
        {LotteryKind::SQUARE_JPC, 100, eng::vec3(0.0f)},
        {LotteryKind::BINGO_CHANCE, 200, eng::vec3(0.0f)},
    };
    ballSize->size = 0.0f;  // no self-acceleration: the velocity after a step is the push alone
    for (const Case& c : cases) {
        body->SetVelocity(eng::vec3(0.0f));
        ball->SetPosition(eng::vec3(0.0f, kHeight, 5.0f));
        harness.RunSteps(1);
        session.state.lottery.onStage = c.machine;
        ASSERT_TRUE(hands->Tap(PixelOf(ball->Position()), kScreen)) << KindName(c.machine);
        const eng::vec3 force = PushedVelocity() / kStep;  // mass 1
        EXPECT_FLOAT_EQ(force.y, 0.0f) << KindName(c.machine);
        if (c.halfWidth == 0) {
            EXPECT_NEAR(force.x, c.fixed.x, 1e-3f) << KindName(c.machine);
            EXPECT_NEAR(force.z, c.fixed.z, 1e-3f) << KindName(c.machine);
            continue;
        }
        for (float f : {force.x, force.z}) {
            EXPECT_NEAR(f, std::round(f), 1e-2f) << KindName(c.machine) << ": whole force units";
            EXPECT_GE(f, static_cast<float>(-c.halfWidth) - 1e-2f) << KindName(c.machine);
            EXPECT_LE(f, static_cast<float>(c.halfWidth - 1) + 1e-2f) << KindName(c.machine);
        }
    }
    EXPECT_EQ(Taps(), 4);
}

TEST_F(GodHandsTest, ATappedBingoBallStopsDrivingItselfForGood) {
    session.state.lottery.onStage = LotteryKind::BINGO_CHANCE;
    ASSERT_GT(ballSize->size, 0.0f);
    ASSERT_TRUE(hands->Tap(PixelOf(ball->Position()), kScreen));
    EXPECT_EQ(ballSize->size, 0.0f);
    harness.RunSteps(50);
    EXPECT_EQ(ballSize->size, 0.0f);
}

TEST_F(GodHandsTest, TheFingerGoesThroughGlassButNotThroughAWall) {
    session.state.lottery.onStage = LotteryKind::BIG_JPC;
    eng::Engine& engine = harness.GetEngine();
    const int glassLayer = engine.Layers().Define(LAYER_GLASS);
    eng::Scene& scene = *engine.CurrentScene();
    // A pane between the camera and the ball, first on the glass layer, then an ordinary wall.
    eng::GameObject& pane = scene.CreateObject("Pane");
    pane.SetPosition(eng::vec3(0.0f, kHeight, 2.0f));
    pane.SetLayer(glassLayer);
    eng::phys::BodyDesc desc;
    desc.type = eng::phys::BodyType::Static;
    desc.shape = eng::phys::Shape::MakeBox(eng::vec3(2.0f, 2.0f, 0.05f));
    pane.AddComponent<eng::RigidBody>(desc);
    harness.RunSteps(1);
    ASSERT_TRUE(hands->Tap(PixelOf(ball->Position()), kScreen));
    EXPECT_GT(PushedVelocity().z, 0.0f) << "pushed through the glass";
    ASSERT_NE(ball->GetComponent<TapFlash>(), nullptr);
    EXPECT_TRUE(ball->GetComponent<TapFlash>()->Glowing()) << "the ball answers the touch";
    harness.RunSteps(static_cast<int>(TapFlash::SECONDS / kStep) + 1);
    EXPECT_FALSE(ball->GetComponent<TapFlash>()->Glowing());

    pane.SetLayer(0);
    body->SetVelocity(eng::vec3(0.0f));
    harness.RunSteps(1);
    EXPECT_FALSE(hands->Tap(PixelOf(ball->Position()), kScreen));
    EXPECT_EQ(PushedVelocity(), eng::vec3(0.0f));
    ASSERT_EQ(Taps(), 2);
    // Both taps are in the log with what the finger met first.
    EXPECT_NE(events[events.size() - 2].find("\"hit\":true"), std::string::npos) << events[events.size() - 2];
    EXPECT_NE(events[events.size() - 2].find("\"first\":\"Ball\""), std::string::npos);
    EXPECT_NE(events.back().find("\"hit\":false"), std::string::npos) << events.back();
    EXPECT_NE(events.back().find("\"pushed\":false"), std::string::npos);
    EXPECT_NE(events.back().find("\"first\":\"Pane\""), std::string::npos);
    EXPECT_NE(events.back().find("\"machine\":\"big\""), std::string::npos);
}

TEST_F(GodHandsTest, NothingIsPushedOutOfReachOrWithTheHandsOff) {
    session.state.lottery.onStage = LotteryKind::BIG_JPC;
    // Beyond the ray's 15 units: a miss, logged as one with nothing under the finger.
    ball->SetPosition(eng::vec3(0.0f, kHeight, GodHands::RAY_LENGTH + 1.0f));
    harness.RunSteps(1);
    EXPECT_FALSE(hands->Tap(PixelOf(ball->Position()), kScreen));
    ASSERT_EQ(Taps(), 1);
    EXPECT_NE(events.back().find("\"first\":\"nothing\""), std::string::npos) << events.back();
    // Within reach, but tapping switched off: not even a miss.
    ball->SetPosition(eng::vec3(0.0f, kHeight, 5.0f));
    harness.RunSteps(1);
    session.state.globals.godHands = false;
    EXPECT_FALSE(hands->Tap(PixelOf(ball->Position()), kScreen));
    EXPECT_EQ(PushedVelocity(), eng::vec3(0.0f));
    EXPECT_EQ(Taps(), 1);
    // With no machine in view, a tap that misses the balls is the table's business, not logged.
    session.state.globals.godHands = true;
    session.state.lottery.onStage = LotteryKind::NONE;
    EXPECT_FALSE(hands->Tap(eng::vec2(1.0f, 1.0f), kScreen));
    EXPECT_EQ(Taps(), 1);
    // A press of the pointer is what taps.
    eng::InputState& input = harness.GetEngine().Input();
    input.screenSize = kScreen;
    input.pointerPosition = PixelOf(ball->Position());
    input.pointerPressed = true;
    harness.RunFrames(1);
    EXPECT_EQ(Taps(), 2);
}

}  // namespace
}  // namespace game
