#pragma once
// Turns the bingo chance wheel about its vertical axis, half a degree per physics step, lottery or
// not, from a random angle taken when the scene starts. The wheel's body is moved rather than
// placed, so the pockets carry a resting ball along with them.
#include "engine/scene/component.hpp"

namespace game {

class BingoChanceWheel : public eng::ComponentOf<BingoChanceWheel> {
public:
    static constexpr float STEP_DEGREES = 0.5f;

    float angle = 0.0f;  // degrees, in [0, 360)

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
