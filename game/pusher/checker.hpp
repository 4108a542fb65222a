#pragma once
// The checker pocket: a pocket that sweeps from side to side across the table. Every body that
// drops into it stocks one slot draw and flashes its lamp. The component sits on the pocket's
// trigger volume; the volume's parent carries the kinematic body that sweeps and pushes.
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace game {

class SlotManager;

class Checker : public eng::ComponentOf<Checker> {
public:
    static constexpr float SWEEP_STEP = 0.0025f;  // half-turns per physics step: 800 steps a sweep
    static constexpr float SWEEP_HALF_WIDTH = 1.8f;
    static constexpr float FLASH_SECONDS = 0.25f;

    eng::SpriteRenderer* startSprite = nullptr;  // the lamp
    SlotManager* slotManagerScpt = nullptr;
    float angle = 0.0f;     // phase of the sweep, in half-turns
    bool isChecker = false;  // the lamp is flashing

    void FixedUpdate() override;
    // Coins and field balls alike: whatever falls in counts (the pocket's own frame aside).
    void OnTriggerEnter(eng::GameObject& other) override;
    eng::Task<> CheckerColor();

    // Local x of the pocket for a sweep phase.
    static float SweepX(float angle);
};

}  // namespace game
