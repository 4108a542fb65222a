// The checker pocket: its sweep, and the stock and lamp flash of every body that falls in.
#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "game/attractions/slot_fixture.hpp"
#include "game/pusher/checker.hpp"

namespace game::testing {
namespace {

class CheckerTest : public SlotSceneTest {
protected:
    // A body dropped straight into the pocket's opening from just above it.
    void Drop(const char* tag, eng::phys::ShapePtr shape, float dx) {
        eng::Scene& scene = *engine->CurrentScene();
        eng::GameObject& body = scene.CreateObject(tag);
        body.SetTag(tag);
        body.SetLocalPosition(made.checkerPocket->Position() + eng::vec3(dx, 0.45f, 0.0f));
        eng::phys::BodyDesc d;
        d.shape = std::move(shape);
        body.AddComponent<eng::RigidBody>(d);
    }
    int Stocked() {
        int n = 0;
        for (int32_t v : Slot().stock) n += v > 0;
        return n;
    }
    eng::vec4 Lamp() { return made.checker->startSprite->color; }
};

TEST_F(CheckerTest, SweepsEightHundredStepsFromSideToSide) {
    session.state.globals.canWinCoin = false;  // no draws: only the sweep matters here
    Build();
    const float y = made.checkerPocket->Position().y, z = made.checkerPocket->Position().z;
    RunSteps(200);
    EXPECT_NEAR(made.checkerPocket->Position().x, 1.8f, 1e-3f);
    RunSteps(200);
    const float atHalf = made.checkerPocket->Position().x;
    EXPECT_NEAR(atHalf, 0.0f, 1e-3f);
    RunSteps(1);
    EXPECT_LT(made.checkerPocket->Position().x, atHalf);  // on its way to -x
    RunSteps(199);
    EXPECT_NEAR(made.checkerPocket->Position().x, -1.8f, 1e-3f);
    RunSteps(200);
    EXPECT_NEAR(made.checkerPocket->Position().x, 0.0f, 2e-3f);
    EXPECT_NEAR(made.checkerPocket->Position().y, y, 1e-5f);
    EXPECT_NEAR(made.checkerPocket->Position().z, z, 1e-5f);
    EXPECT_NEAR(made.checker->angle, 2.0f, 1e-3f);
}

TEST_F(CheckerTest, EveryBodyThatFallsInStocksButAFlashIsNotRestarted) {
    session.state.globals.canWinCoin = false;
    Build();
    RunSteps(195);  // near the end of the sweep, where the pocket barely moves
    const auto coin = eng::phys::Shape::MakeCylinder(0.28f, 0.05f);
    Drop(Globals::TAG_COIN, coin, -0.25f);
    RunSteps(3);
    Drop(Globals::TAG_COIN, coin, 0.0f);
    RunSteps(3);
    Drop(Globals::TAG_COIN, coin, 0.25f);

    int stepsToFirst = 0;
    while (Stocked() == 0 && stepsToFirst < 100) {
        RunSteps(1);
        ++stepsToFirst;
    }
    ASSERT_EQ(Stocked(), 1);
    EXPECT_EQ(Lamp(), eng::vec4(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_TRUE(made.checker->isChecker);
    RunSteps(8);
    EXPECT_EQ(Stocked(), 3);
    EXPECT_EQ(Played(SE::SE_CHECKER), 1);
    EXPECT_EQ(EventsOf("slot.stock").size(), 3u);
    RunSteps(13);  // 0.25 s after the first hit
    EXPECT_EQ(Lamp(), eng::vec4(1.0f));
    EXPECT_FALSE(made.checker->isChecker);

    // A field ball counts the same, with a flash and a sound of its own.
    Drop(Globals::TAG_FIELD_BALL, eng::phys::Shape::MakeSphere(0.3f), 0.0f);
    RunSteps(40);
    EXPECT_EQ(Stocked(), 4);
    EXPECT_EQ(Played(SE::SE_CHECKER), 2);
    EXPECT_EQ(Slot().stock, (StockArray{1, 1, 1, 1, 0, 0, 0, 0}));
}

// The pocket sweeps on over what lies in its way. A coin held in the air where it passes (as every
// coin is held while a lottery runs) is met on each pass, yet it fell in only once.
TEST_F(CheckerTest, ABodyTheSweepingPocketMeetsAgainStocksOneDraw) {
    session.state.globals.canWinCoin = false;
    Build();
    eng::Scene& scene = *engine->CurrentScene();
    eng::GameObject& coin = scene.CreateObject("HeldCoin");
    coin.SetTag(Globals::TAG_COIN);
    coin.SetLocalPosition(made.checkerPocket->Position());  // x 0: the middle of the sweep
    eng::phys::BodyDesc d;
    d.shape = eng::phys::Shape::MakeCylinder(0.28f, 0.05f);
    coin.AddComponent<eng::RigidBody>(d).SetHeld(true);

    RunSteps(1000);  // the pocket passes x 0 at steps 0, 400 and 800
    EXPECT_EQ(EventsOf("slot.stock").size(), 1u);

    // Another body still counts.
    RunSteps(195);
    Drop(Globals::TAG_COIN, eng::phys::Shape::MakeCylinder(0.28f, 0.05f), 0.0f);
    RunSteps(40);
    EXPECT_EQ(EventsOf("slot.stock").size(), 2u);
}

}  // namespace
}  // namespace game::testing
