#pragma once
// The title's logo breathes: its scale swings between 0.6 and 0.8 over 100 physics steps.
#include "engine/scene/component.hpp"

namespace game {

class TitleLogo : public eng::ComponentOf<TitleLogo> {
public:
    float angle = 0.0f;  // phase of the pulse, in half-turns; the scene sets where it starts

    void FixedUpdate() override;
};

}  // namespace game
