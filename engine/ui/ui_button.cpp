/*
 * Turns the hover and held flags kept by the pointer events into a tint, a texture and a click,
 * each subject to IsInteractable.
 */
#include "engine/ui/ui_button.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_group.hpp"

namespace eng::ui {

bool UiButton::IsInteractable() const { return interactable && GroupInteractable(Object()); }

glm::vec4 UiButton::Tint() const {
    // Tested first, so a button switched off while held shows disabledTint rather than
    // pressedTint.
    if (!IsInteractable()) return disabledTint;
    if (IsPressed()) return pressedTint;
    if (hovered_) return hoverTint;
    return normalTint;
}

render::TextureId UiButton::TextureOver(render::TextureId imageTexture) const {
    return IsPressed() && IsInteractable() && pressedTexture != 0 ? pressedTexture : imageTexture;
}

void UiButton::OnPointerClick(const UiPointer&) {
    // A button switched off between press and release must not fire.
    if (IsInteractable() && onClick) onClick();
}

}  // namespace eng::ui
