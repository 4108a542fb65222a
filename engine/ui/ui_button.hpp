#pragma once
// A pressable element. It needs something that takes hits (usually a UiImage on the same object);
// that image is drawn tinted by the button's state and, while held, may show another texture.
// A button that is not interactable still takes the touch (it does not fall through to what lies
// below) but does nothing, and is drawn dimmed.
#include <functional>

#include <glm/glm.hpp>

#include "engine/render/render_frame.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace eng::ui {

class UiButton : public ComponentOf<UiButton, UiPointerHandler> {
public:
    UiButton() = default;
    // A copy has the settings, not the pointer state of the original.
    UiButton(const UiButton& o)
        : ComponentOf(o), interactable(o.interactable), onClick(o.onClick), normalTint(o.normalTint), hoverTint(o.hoverTint),
          pressedTint(o.pressedTint), disabledTint(o.disabledTint), pressedTexture(o.pressedTexture) {}

    bool interactable = true;
    std::function<void()> onClick;

    glm::vec4 normalTint{1.0f};
    glm::vec4 hoverTint{0.94f, 0.94f, 0.94f, 1.0f};
    glm::vec4 pressedTint{0.72f, 0.72f, 0.72f, 1.0f};
    glm::vec4 disabledTint{0.55f, 0.55f, 0.55f, 0.6f};
    render::TextureId pressedTexture = 0;  // 0: keep the image's own texture when held

    // Interactable here and not switched off by an enclosing UiGroup.
    bool IsInteractable() const;
    bool IsHovered() const { return hovered_; }
    // Held down with the pointer still over it.
    bool IsPressed() const { return held_ && hovered_; }
    // What the same object's image is multiplied by, and the texture it shows instead of its own.
    glm::vec4 Tint() const;
    render::TextureId TextureOver(render::TextureId imageTexture) const;

    void OnPointerEnter(const UiPointer&) override { hovered_ = true; }
    void OnPointerExit(const UiPointer&) override { hovered_ = false; }
    void OnPointerDown(const UiPointer&) override { held_ = IsInteractable(); }
    void OnPointerUp(const UiPointer&) override { held_ = false; }
    void OnPointerClick(const UiPointer&) override;

private:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace eng::ui
