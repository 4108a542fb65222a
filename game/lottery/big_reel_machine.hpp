#pragma once
// The big jackpot-chance machine as a description for the machine builder: the tumbling drum (a
// turning ring of lifters and result cups, big_reel_layout.hpp), the plate and glass that hold
// the ball in its plane, the ball template, the title picture, the jackpot on screen and the
// machine's programme object. The ring's pieces are made in big_reel_shapes.hpp.
//
// Design targets (the lab's figures are in big_reel_layout.hpp): every ball lands; half the rides
// last 5 s or more and a few pass 30 s, so the jackpot is seen to climb; the shares follow the
// pockets' count, WIN100 6 of 12 (50%), WIN200 3 (25%), CJPC 2 (16.7%) and JACKPOT 1 (8.3%,
// one lottery in 12). A lottery pays about 100 coins plus a square chance one time in six plus
// some 2,000 coins one time in twelve.
#include <string>
#include <vector>

#include "game/lottery/big_reel_rules.hpp"
#include "game/machine/machine_desc.hpp"

namespace game {

struct ReelPocket {
    big_reel::DIVIDEND dividend = big_reel::DIVIDEND::WIN100;
};

// What a lab may vary; the rest of the geometry is fixed in big_reel_layout.hpp.
struct BigReelLayout {
    // One cup per sector, counter-clockwise from the reel's +x axis; as many as
    // big_reel_machine::SECTORS.
    std::vector<ReelPocket> pockets;
};

BigReelLayout DefaultBigReelLayout();

inline constexpr const char* BIG_MANAGER_PART = "BigReelManager";
inline constexpr const char* BIG_REEL_PART = "BigReel";
inline constexpr const char* BIG_BALL_PART = "BigReelBall";
inline constexpr const char* BIG_TITLE_PART = "BigJackpotTitle";
inline constexpr const char* BIG_CRADLE_PART = "BigReelCradle";
inline constexpr const char* BIG_CRADLE_KEEPER_PART = "BigReelCradleKeeper";  // its TimedRelease
std::string BigPocketPart(int index);

// The bound on a big reel ride. The drum's cradle (big_reel_layout.hpp) keeps a resting ball
// away from the cups, so the ride is a run of lifter throws, each with its odds of a landing: the
// chance of still riding falls by a fixed factor per throw, but nothing in the physics forbids a
// run of misses longer than anyone would wait. Once a ride (the running lottery before its
// landing, the title's zoom included) has lasted this long, the cradle is taken out of the drum
// (timed_release.hpp); the ball then comes to rest on the bare ring, and the next cup to pass
// under it takes it in, within a sector's turn or two. The cradle is back once the lottery is
// over. The lab never sees it act (its longest ride is a third of the bound); it is there so that
// no ride, however unlucky, keeps the table frozen for more than a few minutes.
inline constexpr double BIG_CRADLE_OUT_SECONDS = 180.0;

machine::MachineDesc BigReelMachine(const BigReelLayout& layout = DefaultBigReelLayout());

}  // namespace game
