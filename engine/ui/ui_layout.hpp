#pragma once
// Where a UI rectangle sits on the canvas. Each element has its own 2D frame with the origin at its
// pivot; `toCanvas` maps that frame to canvas units (origin bottom-left, y up). The element's
// rectangle in its own frame is [rectMin, rectMin + size].
//
// A child is placed in its parent's rectangle the way anchored layouts usually work:
//   anchor points   = parent.rectMin + anchorMin/anchorMax * parent.size
//   child size      = size + (anchorMax - anchorMin) * parent.size   (plain `size` when the anchors meet)
//   pivot position  = mix(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition
//   child frame     = parent frame * translate(pivot position) * rotate(z) * scale(xy)
#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace eng::ui {

class UiRect;

struct UiLayout {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 rectMin{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 RectMax() const { return rectMin + size; }
    glm::vec2 RectCenter() const { return rectMin + size * 0.5f; }

    // A point of the element's own frame in canvas units, and back.
    glm::vec2 ToCanvas(glm::vec2 local) const;
    // False when the element is squashed to nothing (scale 0) and no point maps back.
    bool ToLocal(glm::vec2 canvas, glm::vec2& local) const;
    bool Contains(glm::vec2 canvas) const;
    // The same frame with `margin` more on every side (in its own units).
    UiLayout Grown(glm::vec2 margin) const;

    // The rectangle as the renderer's quads describe it. Size is signed: a mirrored element comes
    // out with a negative height, which the quad builder turns into a flipped image.
    glm::vec2 CanvasCenter() const { return ToCanvas(RectCenter()); }
    glm::vec2 CanvasSize() const;
    float CanvasRotationDegrees() const;
    // Corners in canvas units: bottom-left, bottom-right, top-right, top-left.
    void CanvasCorners(glm::vec2 out[4]) const;
};

// The whole canvas as the parent of top-level elements: its frame is the canvas itself.
UiLayout CanvasLayout(glm::vec2 canvasSize);

// The placement of `rect` inside `parent`, given the object's local scale and z rotation.
UiLayout LayoutChild(const UiLayout& parent, const UiRect& rect, glm::vec2 scale, float rotationDegrees);

// The object's rotation about z and its xy scale, as the UI reads its transform.
float UiRotationDegrees(const GameObject& object);
glm::vec2 UiScale(const GameObject& object);

// Walks up from `object` to the canvas. Objects without a UiRect pass their parent's rectangle on
// unchanged; an object without one gets its parent's layout.
UiLayout ComputeLayout(const GameObject& object, glm::vec2 canvasSize);
UiLayout ComputeLayout(const GameObject& object);  // on the reference canvas

}  // namespace eng::ui
