// The keeper that bounds a lottery machine's play: the body goes once the condition has held for
// the bound without a break, the event tells how long it waited, and the body is back the step
// the condition ends, for a next hold that counts from nothing. The machines' own tests drive it
// with real lotteries (the big reel's cradle, the square's gate).
#include "engine/scene/game_object.hpp"
#include "game/lottery/jpc_fixture.hpp"
#include "game/lottery/timed_release.hpp"

namespace game::testing {
namespace {

class TimedReleaseTest : public JpcMachineTest {
protected:
    static constexpr int kBoundSteps = 50;  // one second

    void SetUp() override {
        JpcMachineTest::SetUp();
        BuildWith([this](eng::Scene& scene) {
            body = &scene.CreateObject("Held");
            keeper = &scene.CreateObject("Keeper").AddComponent<TimedRelease>();
            keeper->body = body;
            keeper->releaseEvent = "test.released";
            keeper->releaseSeconds = kBoundSteps * eng::Clock::kStepD;
            keeper->holds = [this] { return holding; };
        });
    }

    bool holding = false;
    eng::GameObject* body = nullptr;
    TimedRelease* keeper = nullptr;
};

TEST_F(TimedReleaseTest, ReleasesOnceAtTheBoundAndRestoresWhenTheHoldEnds) {
    RunSteps(3 * kBoundSteps);  // not holding: nothing counts, however long
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(keeper->HeldSeconds(), 0.0);

    holding = true;
    RunSteps(kBoundSteps - 1);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_FALSE(keeper->Released());
    Step();
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(keeper->Released());
    ASSERT_EQ(CountOf("test.released"), 1);
    EXPECT_NE(LastOf("test.released").find("\"seconds\":1"), std::string::npos) << LastOf("test.released");
    RunSteps(2 * kBoundSteps);  // still holding: stays released, no second event
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(CountOf("test.released"), 1);

    holding = false;
    Step();
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(keeper->HeldSeconds(), 0.0);

    // The next hold counts from nothing and releases again.
    holding = true;
    RunSteps(kBoundSteps);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(CountOf("test.released"), 2);
}

TEST_F(TimedReleaseTest, ABreakInTheHoldStartsTheCountAgain) {
    holding = true;
    RunSteps(kBoundSteps - 5);
    holding = false;
    Step();
    holding = true;
    RunSteps(kBoundSteps - 5);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(CountOf("test.released"), 0);
    RunSteps(5);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(CountOf("test.released"), 1);
}

}  // namespace
}  // namespace game::testing
