#pragma once
// What the main lottery needs of a lottery machine: get ready while the camera is still on the
// table, play one whole lottery, and say when it is over. The main lottery has already closed the
// coin economy, flown the camera to the machine and frozen the table; the machine releases its
// balls, pays what it pays (into the owed coins and the lottery queue) and returns when its last
// ball has ended. It must not touch the camera, the table or the economy flag: those are the main
// lottery's.
#include "engine/sequence/sequence.hpp"
#include "game/state/globals.hpp"

namespace game {

class LotteryMachine {
public:
    virtual ~LotteryMachine() = default;
    virtual LotteryKind Kind() const = 0;
    // Called in the frame the lottery is taken from the queue, before the camera leaves: the bingo
    // wheel shows its faces for the slot mode, the square board returns to its start colours.
    virtual void PrepareLottery() {}
    // Awaited by the main lottery's sequence; ends when the lottery is over.
    virtual eng::Task<> PlayLottery() = 0;
};

}  // namespace game
