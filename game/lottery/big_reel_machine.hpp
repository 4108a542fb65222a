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
std::string BigPocketPart(int index);

machine::MachineDesc BigReelMachine(const BigReelLayout& layout = DefaultBigReelLayout());

}  // namespace game
