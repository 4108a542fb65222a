/*
 * Keeps a value within a range, moves it with the pointer and mirrors it in the anchors of two
 * optional rectangles. A press or drag becomes a fraction of the track in FollowPointer and, like
 * the other value changes, ends in Set, which constrains it, updates the visuals and then
 * notifies. Copying takes two steps: Clone records where fill and handle sit in the tree, and
 * Awake looks up the same places under the copy.
 */
#include "engine/ui/ui_slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_group.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng::ui {

namespace {

// The child indices leading from `root` down to `target`; false when `target` is not below `root`.
bool PathBelow(const GameObject& root, const GameObject& target, std::vector<int>& path) {
    path.clear();
    // Climbs from target to root, so indices are gathered deepest first and reversed afterwards.
    // If target is root itself the path is empty and the result true.
    for (const GameObject* o = &target; o != &root; o = o->Parent()) {
        const GameObject* parent = o->Parent();
        if (!parent) return false;
        const auto& siblings = parent->Children();
        path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return true;
}

UiRect* Follow(const GameObject& root, const std::vector<int>& path) {
    const GameObject* o = &root;
    for (int index : path) {
        if (index < 0 || index >= static_cast<int>(o->Children().size())) return nullptr;
        o = o->Children()[static_cast<size_t>(index)];
    }
    return o->GetComponent<UiRect>();
}

}  // namespace

UiSlider::UiSlider(const UiSlider& o)
    : ComponentOf(o), interactable(o.interactable), direction(o.direction), wholeNumbers(o.wholeNumbers),
      onValueChanged(o.onValueChanged), fill(o.fill), handle(o.handle), min_(o.min_), max_(o.max_), value_(o.value_) {}

std::unique_ptr<Component> UiSlider::Clone() const {
    // The scene clones only components on objects (templates included), so the paths can be taken.
    auto copy = std::make_unique<UiSlider>(*this);
    // The copy constructor has copied the original's pointer. It is replaced in Awake only if the
    // fill lies in this object's tree; a fill elsewhere stays shared.
    if (fill) copy->fillInside_ = PathBelow(Object(), fill->Object(), copy->fillPath_);
    if (handle) copy->handleInside_ = PathBelow(Object(), handle->Object(), copy->handlePath_);
    return copy;
}

void UiSlider::Awake() {
    if (fillInside_) fill = Follow(Object(), fillPath_);
    if (handleInside_) handle = Follow(Object(), handlePath_);
    // Cleared so that a later Awake would not overwrite a fill or handle assigned since.
    fillInside_ = handleInside_ = false;
    UpdateVisuals();
}

float UiSlider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void UiSlider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Goes through SetValue, so listeners hear of it if the new range forces the value to change.
    SetValue(value_);
}

bool UiSlider::IsInteractable() const { return interactable && GroupInteractable(Object()); }

float UiSlider::Constrain(float v) const {
    // std::clamp would let a NaN through, so the current value is kept instead.
    if (std::isnan(v)) return value_;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    return v;
}

void UiSlider::Set(float v, bool notify) {
    v = Constrain(v);
    if (v == value_) return;
    // Value and visuals are updated before the callback, so a listener sees the new state and may
    // call SetValue itself.
    value_ = v;
    UpdateVisuals();
    if (notify && onValueChanged) onValueChanged(value_);
}

void UiSlider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (fill) {
        // Only the slider's axis is written. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (handle) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
}

void UiSlider::OnPointerDown(const UiPointer& p) {
    if (!IsInteractable()) return;
    dragging_ = true;
    FollowPointer(p);
}

void UiSlider::OnPointerDrag(const UiPointer& p) {
    // dragging_ is set only by an accepted press, so enabling the slider while the pointer is
    // already down does not start a drag.
    if (dragging_ && IsInteractable()) FollowPointer(p);
}

void UiSlider::FollowPointer(const UiPointer& p) {
    const UiLayout layout = ComputeLayout(Object());
    glm::vec2 local;
    if (!layout.ToLocal(p.canvasPosition, local)) return;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (layout.size[axis] == 0.0f) return;
    // Measured in the slider's own frame, so rotation and scale are already undone. With rectMin
    // -100 and size 200, local 50 gives 0.75, or 0.25 when reversed.
    float t = std::clamp((local[axis] - layout.rectMin[axis]) / layout.size[axis], 0.0f, 1.0f);
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

}  // namespace eng::ui
