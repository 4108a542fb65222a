#pragma once
// The pusher plate: a kinematic body that strokes back and forth along z and shoves the coins it
// meets. Its phase lives in the game's state (PusherState) so that the save can restore it.
#include "engine/scene/component.hpp"

namespace game {

class Pusher : public eng::ComponentOf<Pusher> {
public:
    static constexpr float range = 0.72f;      // stroke amplitude, world units
    static constexpr float ANGLE_STEP = 0.012f;  // half-turns per physics step

    // World z of the plate when the scene started: the centre of the stroke.
    float center = 0.0f;

    // Plate z for a phase.
    static float StrokeZ(float center, float phase);

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
