#pragma once
// What the main lottery needs of a lottery machine: play one whole lottery and say when it is
// over. The main lottery has already frozen the table, closed the coin economy and flown the
// camera to the machine; the machine releases its balls, pays what it pays (through the shared
// state's owed coins and lottery queue) and returns when its last ball has ended. It must not
// touch the camera, the table or the economy flags: those are the main lottery's.
#include "engine/sequence/sequence.hpp"
#include "game/state/globals.hpp"

namespace game {

class LotteryMachine {
public:
    virtual ~LotteryMachine() = default;
    virtual LOTTARY Kind() const = 0;
    // Awaited by the main lottery's sequence; ends when the lottery is over.
    virtual eng::Task<> PlayLottery() = 0;
};

}  // namespace game
