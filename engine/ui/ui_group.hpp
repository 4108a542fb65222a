#pragma once
// Settings that apply to an element and everything under it: fading a whole panel, or keeping a
// panel that is sliding away from taking touches.
#include "engine/scene/component.hpp"

namespace eng::ui {

class UiGroup final : public ComponentOf<UiGroup> {
public:
    float alpha = 1.0f;           // multiplies the opacity of everything drawn below
    bool blocksPointer = true;    // false: nothing below takes pointer hits
    bool interactable = true;     // false: buttons and sliders below are not interactable
};

// Product of the enabled groups' alpha from `object` up to the root.
float GroupAlpha(const GameObject& object);
// False when an enabled group on `object` or an ancestor turns interaction off.
bool GroupInteractable(const GameObject& object);

}  // namespace eng::ui
