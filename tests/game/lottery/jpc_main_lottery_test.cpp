// The two jackpot-chance machines played by the real main lottery through its LotteryMachine
// wiring, with real balls: each lottery taken from the queue is started, awaited to its end, and
// leaves the economy open again with exactly the coins its machine reported.
#include <string>

#include "engine/scene/renderers.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/jpc_fixture.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_pocket.hpp"
#include "game/lottery/square_rules.hpp"
#include "game/scenes/jpc_objects.hpp"

namespace game::testing {
namespace {

class JpcMainLotteryTest : public JpcMachineTest {
protected:
    void SetUp() override {
        JpcMachineTest::SetUp();
        BuildWith([this](eng::Scene& scene) {
            machines = AddJpcMachines(scene);
            main = &scene.CreateObject("MainLotManager").AddComponent<MainLotManager>();
            main->lot02Scpt = machines.square;
            main->lot03Scpt = machines.big;
        }, 5);
    }
    // Events of one type in the order they were recorded, as their positions in the log.
    std::vector<size_t> Where(const std::string& type) const {
        std::vector<size_t> at;
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].find("\"type\":\"" + type + "\"") != std::string::npos) at.push_back(i);
        return at;
    }
    int Field(size_t line, const std::string& key) const {
        const std::string& e = events[line];
        const size_t at = e.find("\"" + key + "\":");
        return at == std::string::npos ? -1 : std::stoi(e.substr(at + key.size() + 3));
    }

    JpcMachines machines;
    MainLotManager* main = nullptr;
};

TEST_F(JpcMainLotteryTest, BigThenSquareArePlayedToTheirEndsOneAfterTheOther) {
    // Panels left lit by an earlier square lottery are dark again once a big chance is taken.
    machines.square->TouchPanel(*machines.square->panels[5]);
    ASSERT_EQ(machines.square->HitCounter(), 1);
    State().globals.AddLottary(LotteryKind::BIG_JPC);
    State().globals.AddLottary(LotteryKind::SQUARE_JPC);
    ASSERT_TRUE(RunUntil([&] { return main->lotteriesRun == 1; }, 100));
    EXPECT_EQ(machines.square->HitCounter(), 0);
    EXPECT_EQ(machines.square->panels[5]->tile->material.color, square::DARK);
    const int32_t owedBefore = Owed();

    // A big chance that lands in the square-chance pocket queues one more lottery: play until the
    // queue is empty and the last lottery has ended.
    ASSERT_TRUE(RunUntil(
        [&] {
            return State().globals.GetLottary() == LotteryKind::NONE &&
                   static_cast<int64_t>(Where("lottery.end").size()) == main->lotteriesRun;
        },
        1200 * 50));
    EXPECT_TRUE(State().globals.canWinCoin);
    EXPECT_GE(main->lotteriesRun, 2);

    const std::vector<size_t> starts = Where("lottery.start"), ends = Where("lottery.end");
    const std::vector<size_t> bigEnds = Where("big.end"), squareEnds = Where("square.end");
    ASSERT_EQ(bigEnds.size(), 1u);
    ASSERT_EQ(squareEnds.size(), static_cast<size_t>(main->lotteriesRun - 1));
    // Each machine's end falls inside its own lottery: the main lottery waited for it.
    EXPECT_LT(starts[0], bigEnds[0]);
    EXPECT_LT(bigEnds[0], ends[0]);
    for (size_t k = 0; k < squareEnds.size(); ++k) {
        EXPECT_LT(starts[k + 1], squareEnds[k]);
        EXPECT_LT(squareEnds[k], ends[k + 1]);
    }
    // The owed coins are what the machines said they paid, nothing more.
    int paid = 0;
    for (size_t line : ends) paid += Field(line, "coins");
    EXPECT_EQ(Owed() - owedBefore, paid);
    int reported = Field(bigEnds[0], "coins");
    for (size_t line : squareEnds) reported += Field(line, "coins");
    EXPECT_EQ(paid, reported);
    // The big reel's ball is taken away 2 s after its lottery; the square's leave the board.
    RunSeconds(2.5);
    EXPECT_EQ(Scene().FindWithTag(Globals::TAG_LOTTERY_BALL), nullptr);
}

}  // namespace
}  // namespace game::testing
