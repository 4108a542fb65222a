// The special mode's prize wheel: a whole climb from a fresh wheel to the top prize, the pockets
// that end it or reset it, and wheels that a save may hold but the game never makes.
#include "game/lottery/continue_chance.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using Wheel = BingoChanceState::Wheel;
using Kind = ContinueChanceResult::Kind;
constexpr Wheel kFresh{8, 13, 13, 13, 8, 13, 13, 13};

struct Ball {
    int32_t pocket;
    Kind kind;
    int32_t coins;
    Wheel after;
};

TEST(ContinueChanceWheel, PrizesClimbUntilTheLastPaysTopAndResets) {
    // Pockets 1 and 5 are the big jackpot chances; the six others pay and turn into end pockets.
    const Ball balls[] = {
        {1, Kind::BigJackpotChance, 0, kFresh},
        {2, Kind::Prize, 100, {8, 12, 14, 14, 8, 14, 14, 14}},
        {3, Kind::Prize, 150, {8, 12, 12, 15, 8, 15, 15, 15}},
        {4, Kind::Prize, 200, {8, 12, 12, 12, 8, 16, 16, 16}},
        {5, Kind::BigJackpotChance, 0, kFresh},
        {6, Kind::Prize, 100, {8, 14, 14, 14, 8, 12, 14, 14}},
        {2, Kind::Prize, 150, {8, 12, 15, 15, 8, 12, 15, 15}},
        {3, Kind::Prize, 200, {8, 12, 12, 16, 8, 12, 16, 16}},
        {4, Kind::Prize, 300, {8, 12, 12, 12, 8, 12, 17, 17}},
        {7, Kind::Prize, 400, {8, 12, 12, 12, 8, 12, 12, 18}},
        {3, Kind::End, 0, {8, 12, 12, 12, 8, 12, 12, 18}},
        {8, Kind::TopPrize, 500, kFresh},
    };
    Wheel wheel = kFresh;
    for (const Ball& b : balls) {
        SCOPED_TRACE(testing::Message() << "pocket " << b.pocket);
        const ContinueChanceResult r = PlayContinueChance(wheel, b.pocket);
        EXPECT_EQ(r.kind, b.kind);
        EXPECT_EQ(r.coins, b.coins);
        EXPECT_EQ(wheel, b.after);
    }
}

TEST(ContinueChanceWheel, EndPocketsAndUnknownPocketsLeaveTheWheelAlone) {
    const Wheel midGame{8, 12, 15, 15, 8, 12, 15, 15};
    for (int32_t pocket : {2, 6, 0, 9, -1}) {
        Wheel wheel = midGame;
        const ContinueChanceResult r = PlayContinueChance(wheel, pocket);
        EXPECT_EQ(r.kind, pocket == 2 || pocket == 6 ? Kind::End : Kind::Nothing) << pocket;
        EXPECT_EQ(r.coins, 0);
        EXPECT_EQ(wheel, midGame);
    }
}

TEST(ContinueChanceWheel, PrizesOnARestoredWheelStopAtTheTopFace) {
    // Prize pockets on different faces can only come from a save; stepping past the 500 face would
    // show a face the machine has no picture for.
    Wheel wheel{8, 17, 18, 13, 8, 12, 12, 12};
    const ContinueChanceResult r = PlayContinueChance(wheel, 2);
    EXPECT_EQ(r.kind, Kind::Prize);
    EXPECT_EQ(r.coins, 400);
    EXPECT_EQ(wheel, (Wheel{8, 12, 18, 14, 8, 12, 12, 12}));
}

TEST(ContinueChanceWheel, PrizeByFace) {
    const int32_t expected[] = {0, 0, 0, 0, 0, 100, 150, 200, 300, 400, 500, 0};
    for (int32_t face = 8; face <= 19; ++face) EXPECT_EQ(ContinueChancePrize(face), expected[face - 8]) << face;
}

}  // namespace
}  // namespace game
