// The starter table left to itself for minutes after its payout: the piles freeze and wake over and
// over as the pusher sweeps, and no coin may leave the machine. The seeds are runs in which a pile
// that woke was once thrown over the side and the front wall (impulses kept against frozen coins).
#include "game/pusher/table_fixture.hpp"

namespace game::testing {
namespace {

class StarterTablePilesTest : public TableTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    StarterTablePilesTest() {
        seed = GetParam();
        trails = &coinTrails;
    }
    CoinTrails coinTrails;
};

TEST_P(StarterTablePilesTest, NoCoinLeavesTheMachineForFourMinutes) {
    LoadTable(0, true);
    RunSeconds(240.0);
    EXPECT_EQ(Ledger().GetCounts().lostCatch, 0) << coinTrails.Report();
    EXPECT_TRUE(Ledger().Balances());
}

INSTANTIATE_TEST_SUITE_P(Seeds, StarterTablePilesTest, ::testing::Values(1u, 23u));

}  // namespace
}  // namespace game::testing
