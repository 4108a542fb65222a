#pragma once
// One panel of the square board: a trigger volume over the panel's tile. A lottery ball entering
// it asks the board whether that lights the panel; the tile's colour shows the panel's layer.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class MeshRenderer;
}

namespace game {

class SquareLottery;

class SquarePocket : public eng::ComponentOf<SquarePocket> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    int panelIndex = 0;                  // 0..63, row by row from the board's back left
    SquareLottery* manager = nullptr;    // keeps the board's layers and pays
    eng::MeshRenderer* tile = nullptr;   // the panel's picture

    // How many times this panel has been lit in the running lottery (its layer).
    int32_t nowCounter() const;

    // Darkens the panel's picture (the manager clears the layers); a flash still running stops
    // first, so a reset panel stays dark.
    void SetResetCounter();
    // Starts PanelAnimation toward `nextColor`, ending a flash of an earlier layer still running
    // (two blends on one tile would fight over its colour).
    void Flash(eng::vec4 nextColor);
    // The panel flashes white and blends toward the colour of its new layer.
    eng::Task<> PanelAnimation(eng::vec4 nextColor);
    static constexpr float ANIMATION_STEP = 0.05f;

    void OnTriggerEnter(eng::GameObject& other) override;

private:
    eng::SequenceHandle flash_;
};

}  // namespace game
