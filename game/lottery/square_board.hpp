#pragma once
// Rocks the square board for as long as the scene lives, lottery or not: two slow sine motions of
// up to 5 degrees, about the board's x axis (toward and away from the player) and its z axis
// (side to side), with periods of about 465 and 408 physics steps. Being out of step with each
// other, they trace a slowly changing figure that sends the balls wandering across the panels.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class SquareBoard : public eng::ComponentOf<SquareBoard> {
public:
    static constexpr float AMPLITUDE_DEGREES = 5.0f;
    static constexpr float STEP1 = 0.0043f;
    static constexpr float STEP2 = 0.0049f;

    float angle1 = 0.0f;  // phases, in half turns of the sine
    float angle2 = 0.0f;

    // The board's local Euler angles for the two phases.
    static eng::vec3 TiltFor(float angle1, float angle2);
    // A phase brought back into [0, 2) after a step.
    static float WrapPhase(float phase);

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
