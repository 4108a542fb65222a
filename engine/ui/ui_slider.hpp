#pragma once
// A value picked by dragging along the object's UiRect (it needs something that takes hits, usually
// a UiImage track). Pressing jumps the value to the pointer; dragging follows it.
//
// onValueChanged fires whenever the value actually changes, whether by the user or by SetValue /
// SetRange; SetValueWithoutNotify changes it silently (for showing a saved setting).
//
// `fill` and `handle`, when set, are children kept in step with the value: the fill's far anchor
// and the handle's anchor move to the value's fraction along the track. A copy of the slider's
// object tree (Instantiate) points them at the copy's own children.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ui_pointer.hpp"

namespace eng::ui {

class UiRect;

class UiSlider : public ComponentOf<UiSlider, UiPointerHandler> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiSlider() = default;
    UiSlider(const UiSlider& o);
    // Copies made by Instantiate point `fill` and `handle` at the copy's own children.
    std::unique_ptr<Component> Clone() const override;
    UiSlider(float min, float max, float value) {
        SetRange(min, max);
        SetValueWithoutNotify(value);
    }

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;
    UiRect* fill = nullptr;
    UiRect* handle = nullptr;

    float Value() const { return value_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    // Value as a fraction 0..1 of the range.
    float NormalizedValue() const;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }
    // Swapped bounds are put in order; the value is clamped into the new range.
    void SetRange(float min, float max);

    bool IsInteractable() const;
    bool IsDragging() const { return dragging_; }

    void Awake() override;
    // Keeps fill and handle in step even when they were attached after the value was set.
    void Update() override { UpdateVisuals(); }
    void OnPointerDown(const UiPointer& p) override;
    void OnPointerDrag(const UiPointer& p) override;
    void OnPointerUp(const UiPointer&) override { dragging_ = false; }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const UiPointer& p);

    // Child indices from the original's object to its fill and handle, followed again in the copy.
    std::vector<int> fillPath_;
    std::vector<int> handlePath_;
    bool fillInside_ = false;
    bool handleInside_ = false;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace eng::ui
