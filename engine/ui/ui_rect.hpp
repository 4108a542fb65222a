#pragma once
// The rectangle of a screen-space UI element, placed relative to its parent's rectangle (the
// nearest ancestor with a UiRect, else the whole canvas). Rotation (about z) and scale come from the
// object's own transform; its position does not: `anchoredPosition` is where the element is.
//
// Typical placements, all in canvas units (the canvas is 1080 x 1920, y up):
//   centred, offset from the middle:  rect.anchoredPosition = {-254, 172};
//   hugging the bottom edge:          rect.SetAnchor({0.5f, 0.0f}); rect.pivot = {0.5f, 0.0f};
//   filling the parent:               rect.Stretch();
#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng::ui {

class UiRect final : public ComponentOf<UiRect> {
public:
    UiRect() = default;
    explicit UiRect(glm::vec2 size_, glm::vec2 anchoredPosition_ = glm::vec2(0.0f))
        : anchoredPosition(anchoredPosition_), size(size_) {}

    // 0..1 across the parent's rectangle; equal corners anchor to a point.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // Canvas units from the anchor point to the pivot.
    glm::vec2 anchoredPosition{0.0f};
    // Width and height; when the anchors are apart this is added to the span between them (so a
    // stretched element with size 0 is exactly as large as the span, and -40 is 20 inside per side).
    glm::vec2 size{100.0f};
    // The point of the rectangle that sits at anchoredPosition, and that it rotates and scales about.
    glm::vec2 pivot{0.5f};

    void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Anchors at the parent's corners, so the element follows the parent's size; `inset` is kept
    // free on every side.
    void Stretch(float inset = 0.0f) {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        size = glm::vec2(-2.0f * inset);
        anchoredPosition = glm::vec2(0.0f);
        pivot = glm::vec2(0.5f);
    }

    // Where the element is now, from its ancestors' current values.
    UiLayout Layout() const { return ComputeLayout(Object()); }

private:
    void OnJoinScene(Scene& scene) override;
    void OnLeaveScene(Scene& scene) override;
};

}  // namespace eng::ui
