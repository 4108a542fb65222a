// The big reel's rules: the speed law, the stop, the climbing jackpot and each pocket's award.
#include "game/lottery/big_reel_rules.hpp"

#include <gtest/gtest.h>

namespace game::big_reel {
namespace {

TEST(ReelMotion, IdleNeverSlows) {
    ReelMotion reel;
    reel.SetSpeedUp();
    for (int i = 0; i < 100000; ++i) reel.Advance();
    EXPECT_EQ(reel.spd, ReelMotion::IDLE_SPEED);
    // Kept within one turn, and still where 100,000 whole steps put it: 46,500 degrees is 129
    // turns and 60 degrees (with a float's rounding over so many additions).
    EXPECT_GE(reel.angle, 0.0f);
    EXPECT_LT(reel.angle, 360.0f);
    EXPECT_NEAR(reel.angle, 60.0f, 0.5f);
}

TEST(ReelMotion, LotterySlowsAHairPerStepDownToTheFloor) {
    ReelMotion reel;
    reel.SetDefault();
    reel.angle = 10.0f;
    reel.Advance();
    EXPECT_FLOAT_EQ(reel.angle, 10.465f);
    EXPECT_FLOAT_EQ(reel.spd, 0.465f - 0.000003f);
    EXPECT_FLOAT_EQ(reel.textureAngle, 0.001f);
    // A minute of lottery takes less than 1% off.
    for (int i = 1; i < 3000; ++i) reel.Advance();
    EXPECT_NEAR(reel.spd, 0.465f - 3000 * 0.000003f, 1e-4f);
    // The angle and the texture's offset wrap: one turn, one repeat of the texture.
    reel.angle = 359.8f;
    reel.textureAngle = 0.9995f;
    reel.spd = 0.465f;
    reel.Advance();
    EXPECT_NEAR(reel.angle, 0.265f, 1e-4f);
    EXPECT_NEAR(reel.textureAngle, 0.0005f, 1e-6f);
    // It stops slowing once at the floor.
    reel.spd = 0.2000005f;
    reel.Advance();
    const float floor = reel.spd;
    EXPECT_LT(floor, 0.2f);
    for (int i = 0; i < 1000; ++i) reel.Advance();
    EXPECT_EQ(reel.spd, floor);
    // Back to idle: full speed at once.
    reel.SetSpeedUp();
    EXPECT_EQ(reel.spd, ReelMotion::IDLE_SPEED);
    EXPECT_FALSE(reel.canDecrease);
}

TEST(ReelStop, TwentyStepsOfCosineEaseFromTheSpeedItHad) {
    const float start = 0.46f;
    std::vector<float> speeds;
    for (float t = 0.0f; t <= 1.0f; t += ReelStop::STEP) speeds.push_back(ReelStop::SpeedAt(start, t));
    ASSERT_EQ(speeds.size(), 20u);
    EXPECT_FLOAT_EQ(speeds.front(), start);
    EXPECT_NEAR(speeds[10], start * 0.5f, 0.01f);  // halfway at t = 0.5
    EXPECT_GT(speeds.back(), 0.0f);                 // t = 0.95 is not quite there
    EXPECT_LT(speeds.back(), 0.01f);
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]) << i;
}

TEST(ClimbingJackpot, OneAtOnceThenOneEveryInterval) {
    ClimbingJackpot climb;
    EXPECT_EQ(climb.jackpot, 2000);
    // A ball landing 3.1 s after its release: the increase at once plus one after each of ten
    // waits of 0.3 s.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(climb.Increase());
    EXPECT_EQ(climb.jackpot, 2011);
}

TEST(ClimbingJackpot, StopsShowingAt4999AndEndsAt5000) {
    ClimbingJackpot climb;
    for (int i = 0; i < 2999; ++i) ASSERT_TRUE(climb.Increase()) << i;
    EXPECT_EQ(climb.jackpot, 4999);
    EXPECT_FALSE(climb.Increase());
    EXPECT_EQ(climb.jackpot, 5000);
}

TEST(Dividends, EachPocketsAward) {
    const struct {
        DIVIDEND dividend;
        int32_t coins;
        std::optional<int32_t> info;
        bool square, jackpot;
    } cases[] = {
        {DIVIDEND::NONE, 0, std::nullopt, false, false},
        {DIVIDEND::WIN100, 100, -100, false, false},
        {DIVIDEND::WIN200, 200, -200, false, false},
        {DIVIDEND::CJPC, 0, 2, true, false},
        {DIVIDEND::JACKPOT, 2345, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        const Award a = AwardOf(c.dividend, 2345);
        SCOPED_TRACE(DividendName(c.dividend));
        EXPECT_EQ(a.coins, c.coins);
        EXPECT_EQ(a.info, c.info);
        EXPECT_EQ(a.queueSquareChance, c.square);
        EXPECT_EQ(a.announceJackpot, c.jackpot);
    }
}

}  // namespace
}  // namespace game::big_reel
