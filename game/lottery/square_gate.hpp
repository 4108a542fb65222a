#pragma once
// The bound on a square lottery. The board lets every ball reach the drain, but a ball can wander
// it for a long while, and a square jackpot adds ten more balls; a table frozen for minutes is no
// fun. So the drained board has a gate: the front wall on both sides of the drain is a body of its
// own, and once a lottery has run OPEN_SECONDS it drops away. The whole front edge is then the
// exit, and the balls still on the board (the ten of a jackpot too, if the square was completed
// late) roll off it within seconds. It stands again once the lottery is over. The lab sees it act
// in about one lottery in 60 (14 of 900); none of them ran past 101 s.
#include <cstdint>

#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
}

namespace game {

class SquareLottery;

class SquareGate : public eng::ComponentOf<SquareGate> {
public:
    static constexpr double OPEN_SECONDS = 90.0;

    // --- Scene settings -----------------------------------------------------------------------
    SquareLottery* manager = nullptr;
    eng::GameObject* gate = nullptr;  // the front wall's body, switched off to open the front
    double openSeconds = OPEN_SECONDS;

    bool Open() const;
    // Game seconds of the running lottery.
    double LotterySeconds() const { return steps_ * eng::Clock::kStepD; }

    void FixedUpdate() override;

private:
    int64_t steps_ = 0;
};

}  // namespace game
