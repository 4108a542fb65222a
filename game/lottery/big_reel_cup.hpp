#pragma once
// One result pocket of the big reel: a trigger volume on the floor of the pocket, turning with the
// reel. A lottery ball settling in it tells the machine its result.
#include "engine/scene/component.hpp"
#include "game/lottery/big_reel_rules.hpp"

namespace game {

class BigReelLottery;

class BigReelCup : public eng::ComponentOf<BigReelCup> {
public:
    using DIVIDEND = big_reel::DIVIDEND;

    // --- Scene settings -----------------------------------------------------------------------
    DIVIDEND dividend = DIVIDEND::NONE;
    BigReelLottery* manager = nullptr;
    int pocketIndex = 0;  // place on the rim, for the record

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
