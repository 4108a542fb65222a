/*
 * Builds an element's frame from the canvas down, then answers questions about it. ComputeLayout
 * collects the ancestors and folds LayoutChild over them, so each matrix already includes every
 * enclosing UiRect's turn and scale. Hit tests go back through that matrix into the element's own
 * frame, where the rectangle is upright, while the size and rotation queries read its columns.
 */
#include "engine/ui/ui_layout.hpp"

#include <cmath>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng::ui {

glm::vec2 UiLayout::ToCanvas(glm::vec2 local) const { return glm::vec2(toCanvas * glm::vec3(local, 1.0f)); }

bool UiLayout::ToLocal(glm::vec2 canvas, glm::vec2& local) const {
    const glm::vec2 ax(toCanvas[0]), ay(toCanvas[1]), origin(toCanvas[2]);
    const float det = ax.x * ay.y - ax.y * ay.x;
    // The determinant is the canvas area of one local unit square. Near zero the division below
    // would blow up, so `local` stays unwritten and callers must check the result first.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = canvas - origin;
    // Cramer's rule: with both axes scaled by 2, det is 4 and an offset of (6, 4) comes back as
    // (3, 2).
    local = glm::vec2((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
    return true;
}

bool UiLayout::Contains(glm::vec2 canvas) const {
    glm::vec2 p;
    if (!ToLocal(canvas, p)) return false;
    // A negative size puts RectMax below rectMin, so the bounds are sorted first. Points on the
    // edges count as inside.
    const glm::vec2 lo = glm::min(rectMin, RectMax());
    const glm::vec2 hi = glm::max(rectMin, RectMax());
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

UiLayout UiLayout::Grown(glm::vec2 margin) const {
    UiLayout grown = *this;
    // A mirrored rectangle (negative size) grows outward too.
    const glm::vec2 outward = glm::vec2(size.x < 0.0f ? -margin.x : margin.x, size.y < 0.0f ? -margin.y : margin.y);
    // Both sides move, so size changes by twice the margin: -100 starting at 50, grown by 10,
    // becomes -120 starting at 60.
    grown.rectMin -= outward;
    grown.size += 2.0f * outward;
    return grown;
}

glm::vec2 UiLayout::CanvasSize() const {
    const glm::vec2 ax(toCanvas[0]), ay(toCanvas[1]);
    const float det = ax.x * ay.y - ax.y * ay.x;
    // Column lengths lose the sign of a mirror, so the determinant restores it on the height. A
    // mirror in x thus reads as a half turn with negative height, which matches
    // CanvasRotationDegrees.
    return size * glm::vec2(glm::length(ax), det < 0.0f ? -glm::length(ay) : glm::length(ay));
}

float UiLayout::CanvasRotationDegrees() const {
    const glm::vec2 ax(toCanvas[0]);
    if (ax.x == 0.0f && ax.y == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(ax.y, ax.x));
}

void UiLayout::CanvasCorners(glm::vec2 out[4]) const {
    const glm::vec2 hi = RectMax();
    out[0] = ToCanvas(rectMin);
    out[1] = ToCanvas(glm::vec2(hi.x, rectMin.y));
    out[2] = ToCanvas(hi);
    out[3] = ToCanvas(glm::vec2(rectMin.x, hi.y));
}

UiLayout CanvasLayout(glm::vec2 canvasSize) {
    UiLayout canvas;
    canvas.size = canvasSize;
    return canvas;
}

UiLayout LayoutChild(const UiLayout& parent, const UiRect& rect, glm::vec2 scale, float rotationDegrees) {
    const glm::vec2 anchorLo = parent.rectMin + rect.anchorMin * parent.size;
    const glm::vec2 anchorHi = parent.rectMin + rect.anchorMax * parent.size;
    UiLayout child;
    child.size = rect.size + (anchorHi - anchorLo);
    // The pivot is the frame's origin. Stretched over a 1080 wide parent with size -40, the child
    // is 1040 wide and, with pivot 0.5, runs from -520 to 520.
    child.rectMin = -rect.pivot * child.size;
    const glm::vec2 pivotAt = glm::mix(anchorLo, anchorHi, rect.pivot) + rect.anchoredPosition;

    const float a = glm::radians(rotationDegrees);
    const float c = std::cos(a), s = std::sin(a);
    glm::mat3 local(1.0f);
    // Columns hold the scaled, then turned axes; the pivot position in the third is not affected
    // by the child's own scale or turn.
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(pivotAt, 1.0f);
    child.toCanvas = parent.toCanvas * local;
    return child;
}

float UiRotationDegrees(const GameObject& object) {
    // The image of local x tells the turn about z; a transform that also tilts about x or y (which a
    // flat UI cannot show) still yields the turn seen from the front.
    const glm::vec3 x = object.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    if (x.x == 0.0f && x.y == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(x.y, x.x));
}

glm::vec2 UiScale(const GameObject& object) { return glm::vec2(object.LocalScale()); }

UiLayout ComputeLayout(const GameObject& object, glm::vec2 canvasSize) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    UiLayout layout = CanvasLayout(canvasSize);
    // The chain runs from object to root, so it is read backwards: a child needs its parent's
    // finished layout. Skipping an object without a UiRect also skips its scale and rotation.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const UiRect* rect = (*it)->GetComponent<UiRect>()) layout = LayoutChild(layout, *rect, UiScale(**it), UiRotationDegrees(**it));
    return layout;
}

UiLayout ComputeLayout(const GameObject& object) { return ComputeLayout(object, kReferenceCanvas); }

}  // namespace eng::ui
