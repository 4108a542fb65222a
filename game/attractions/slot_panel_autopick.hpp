#pragma once
// Unattended play: when the goal bonus panels wait for a pick, tap one after a short, human-like
// pause, so a run with nobody at the screen never stalls there.
#include "engine/scene/component.hpp"

namespace game {

class SlotManager;

class SlotPanelAutoPick : public eng::ComponentOf<SlotPanelAutoPick> {
public:
    SlotManager* slotManagerScpt = nullptr;
    float minDelay = 0.8f;  // seconds from the panels coming to rest to the tap
    float maxDelay = 2.2f;

    void Start() override;
    eng::Task<> Watch();
};

}  // namespace game
