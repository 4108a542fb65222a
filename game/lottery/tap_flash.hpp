#pragma once
// The answer a tapped lottery ball gives: it glows white at once and fades back to its own look
// over a quarter of a second, so the player sees that the touch reached it (and learns that
// glass in front of it is no obstacle). Added to a ball the first time it is tapped.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class TapFlash : public eng::ComponentOf<TapFlash> {
public:
    static constexpr float SECONDS = 0.25f;

    // Starts the glow again from full, whatever is left of the last one.
    void Flash();
    bool Glowing() const { return left_ > 0.0f; }

    // In game time, step by step, like every other light of the machines.
    void FixedUpdate() override;

private:
    void Apply(float strength);

    float left_ = 0.0f;  // seconds of glow left
    bool haveOwnLook_ = false;
    eng::vec4 ownColor_{1.0f};
    float ownEmission_ = 0.0f;
};

}  // namespace game
