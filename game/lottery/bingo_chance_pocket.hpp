#pragma once
// One pocket of the bingo chance wheel: whatever enters its volume is taken as the ball having
// come to that pocket (nothing is filtered by tag; only balls can get down there), except a ball
// of this machine whose pocket was taken already.
#include <cstdint>

#include "engine/scene/component.hpp"

namespace game {

class BingoChanceLottery;

class BingoChancePocket : public eng::ComponentOf<BingoChancePocket> {
public:
    int32_t pocketType = 0;  // the pocket's number, 1 to 8
    // The machine whose spent balls (pockets taken already) no longer count; null: every entry counts.
    const BingoChanceLottery* machine = nullptr;

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
