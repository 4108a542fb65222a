// Tap to push reaches a lottery ball only within 15 units of the camera: every ball of a whole
// lottery, run with real physics, must stay within that reach of its machine's camera pose and in
// front of the camera.
#include <algorithm>

#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/lottery/jpc_fixture.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_machine.hpp"

namespace game::testing {
namespace {

constexpr float kTapReach = 15.0f;

class JpcReachTest : public JpcMachineTest {
protected:
    // Plays one lottery of the machine, measuring every ball in every step; returns the farthest.
    float FarthestBall(LotteryMachine& machine, eng::Component& host, int maxSteps) {
        const CameraPose pose = PoseFor(machine.Kind());
        const eng::vec3 forward = eng::Forward(eng::QuatFromEuler(pose.eulerDegrees));
        eng::SequenceHandle lottery = host.StartSequence(machine.PlayLottery());
        float farthest = 0.0f;
        for (int i = 0; i < maxSteps && !lottery.IsDone(); ++i) {
            Step();
            for (eng::GameObject* ball : Scene().FindAllWithTag(Globals::TAG_LOTTERY_BALL)) {
                const eng::vec3 to = ball->Position() - pose.position;
                farthest = std::max(farthest, glm::length(to));
                EXPECT_GT(glm::dot(to, forward), 0.0f) << "behind the camera at step " << i;
            }
        }
        EXPECT_TRUE(lottery.IsDone());
        return farthest;
    }
};

TEST_F(JpcReachTest, SquareBallsStayWithinReach) {
    const machine::MachineDesc desc = SquareMachine();
    Build(desc, 11);
    auto& m = Find<SquareLottery>(SQUARE_MANAGER_PART);
    EXPECT_LT(FarthestBall(m, m, 600 * 50), kTapReach);
}

TEST_F(JpcReachTest, BigReelBallStaysWithinReach) {
    const machine::MachineDesc desc = BigReelMachine();
    Build(desc, 11);
    auto& m = Find<BigReelLottery>(BIG_MANAGER_PART);
    EXPECT_LT(FarthestBall(m, m, 60 * 50), kTapReach);
}

}  // namespace
}  // namespace game::testing
