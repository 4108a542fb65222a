#pragma once
// The checker pocket: a pocket that sweeps from side to side across the table. Every body that
// drops into it stocks one slot draw and flashes its lamp. The component sits on the pocket's
// trigger volume; the volume's parent carries the kinematic body that sweeps and pushes.
#include <array>
#include <cstddef>
#include <cstdint>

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
    // Coins and field balls alike: whatever falls in counts (the pocket's own frame aside), once.
    void OnTriggerEnter(eng::GameObject& other) override;
    eng::Task<> CheckerColor();

    // Local x of the pocket for a sweep phase.
    static float SweepX(float angle);

    // How many of the latest bodies to stock a draw are remembered. A body goes through the pocket
    // once in its life: it falls onto the deck below and the pusher takes it away from there
    // within a few strokes, long before this many others have fallen in.
    static constexpr size_t REMEMBERED_HITS = 128;

private:
    // True the first time `id` is seen; from then on it is one of the remembered hits.
    bool FirstHit(uint64_t id);

    // The pocket sweeps on over whatever lies under it: coins heaped high on the deck reach into
    // the volume's underside, and a coin held in the air while a lottery runs sits where the
    // pocket passes it again and again. Each of those passes is a new overlap but not a new coin
    // falling in, so a body stocks one draw only.
    std::array<uint64_t, REMEMBERED_HITS> hits_{};
    size_t hitCount_ = 0;  // bodies remembered so far, up to REMEMBERED_HITS
    size_t nextHit_ = 0;   // the slot the next one overwrites
};

}  // namespace game
