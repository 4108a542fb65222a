#pragma once
// The pusher plate: a kinematic body that strokes back and forth along z and shoves the coins it
// meets. Its phase is class-level so that every pusher shares it and the save can restore it.
#include "engine/scene/component.hpp"

namespace game {

class Pusher : public eng::ComponentOf<Pusher> {
public:
    static constexpr float range = 0.72f;      // stroke amplitude, world units
    static constexpr float ANGLE_STEP = 0.012f;  // half-turns per physics step

    // Phase of the stroke in half-turns; saved with the table.
    static inline float angle = 0.0f;
    // The stroke advances only while true (a running lottery holds the plate still).
    static inline bool canPusher = true;

    // World z of the plate when the scene started: the centre of the stroke.
    float center = 0.0f;

    // Plate z for a phase.
    static float StrokeZ(float center, float phase);

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
