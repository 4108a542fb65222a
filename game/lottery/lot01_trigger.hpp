#pragma once
// One pocket of the bingo chance wheel: whatever enters its volume is taken as the ball having
// come to that pocket (nothing is filtered by tag; only balls can get down there).
#include <cstdint>

#include "engine/scene/component.hpp"

namespace game {

class Lot01_Trigger : public eng::ComponentOf<Lot01_Trigger> {
public:
    int32_t pocketType = 0;  // the pocket's number, 1 to 8

    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
