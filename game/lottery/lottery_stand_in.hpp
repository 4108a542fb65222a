#pragma once
// Stands in for the main lottery until the lottery machines are built: a queued lottery is taken
// off the queue, when the main lottery would start it, and recorded as skipped. Without it the slot
// would never draw again after the first queued lottery, since it holds back while anything is
// queued.
#include "engine/scene/component.hpp"

namespace game {

class LotteryStandIn : public eng::ComponentOf<LotteryStandIn> {
public:
    void FixedUpdate() override;
    int skipped = 0;
};

}  // namespace game
