#pragma once
// The big jackpot-chance machine as a description: a drum standing face-on to the big reel's
// camera pose, turning about z, with teeth on its rim that make the result pockets; a housing
// ring around it, open only at the top; a feed ramp from the release point that ends against a
// stop, so the ball drops straight into whichever pocket is passing the top; glass in front.
//
// Why it always lands once: the housing sits closer to the tooth tips than a ball is wide, so a
// ball that has come in can never leave its pocket or cross a tooth, and each pocket's volume
// lies on the drum's surface between its teeth, out of reach of a ball bouncing on a tip.
//
// Design targets (the pockets' widths set them, the lab measures them over 1,000 lotteries):
// WIN100 50% (4 pockets of 45 degrees), WIN200 26.7% (3 of 32), CJPC 15% (2 of 27) and JACKPOT
// 8.3% (1 of 30, one lottery in 12), the rarest. A lottery pays about 100 coins plus a square
// chance one time in seven plus some 2,000 coins one time in twelve: roughly 270 coins and a
// sixth of a square chance on average.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/lottery/big_reel_rules.hpp"
#include "game/machine/machine_desc.hpp"

namespace game {

struct ReelPocket {
    big_reel::DIVIDEND dividend = big_reel::DIVIDEND::WIN100;
    float widthDegrees = 36.0f;
};

struct BigReelLayout {
    eng::vec3 center{-6.59f, 5.3f, -5.133f};  // the drum's axis, in the release point's plane
    float drumRadius = 0.78f;
    float toothTip = 1.0f;
    float toothThickness = 0.05f;
    float housingRadius = 1.05f;     // inner face; tip to housing is less than a ball across
    float housingThickness = 0.06f;
    float entryHalfDegrees = 28.0f;  // the housing's opening at the top
    float slotDepth = 0.32f;         // between the drum's flange and the glass
    float ballRadius = 0.12f;
    // Counter-clockwise from the drum's +x axis, starting at 0 degrees; the widths add up to 360.
    std::vector<ReelPocket> pockets;
};

BigReelLayout DefaultBigReelLayout();

inline constexpr const char* BIG_MANAGER_PART = "BigReelManager";
inline constexpr const char* BIG_REEL_PART = "BigReel";
inline constexpr const char* BIG_BALL_PART = "BigReelBall";
inline constexpr const char* BIG_TITLE_PART = "BigJackpotTitle";
std::string BigPocketPart(int index);

machine::MachineDesc BigReelMachine(const BigReelLayout& layout = DefaultBigReelLayout());

}  // namespace game
