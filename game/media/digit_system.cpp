/*
 * Draws an integer as a row of digit images that follows `value` by polling. Each physics step
 * compares `value` with the last one drawn; on a difference it refreshes the images, rebuilding
 * the row only when the digit count changed, and then starts the animation the mode asks for.
 * spriteList and images_ are filled together and share one index, which counts from the ones digit
 * at the right end of the row.
 */
#include "game/media/digit_system.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"

namespace game {

// beforeValue and nowDigit are left out on purpose and stay at -1, so a copy holding 42 finds a
// difference on its first step and builds two digits. A new setting has to be added to this list
// by hand, or copies fall back to its default.
DigitSystem::DigitSystem(const DigitSystem& other)
    : ComponentOf(other),
      length(other.length),
      defaultSize(other.defaultSize),
      maxSize(other.maxSize),
      speed(other.speed),
      centerMode(other.centerMode),
      mode(other.mode),
      pixelToUnits(other.pixelToUnits),
      isDeleteSprite(other.isDeleteSprite),
      defaultNum(other.defaultNum),
      numSprite(other.numSprite),
      value(other.value) {}

// 1234 shrinks to 123, 12 and 1, three divisions, so the count is 4.
int32_t DigitSystem::GetDigit(int32_t _value) {
    int32_t digits = 1;
    while (_value >= 10) {
        _value /= 10;
        ++digits;
    }
    return digits;
}

// For 1234 and digit 2 the weight is 100, 1234 / 100 is 12, and 12 mod 10 gives 2. The remainder
// keeps the sign, so -37 gives -7 for digit 0, which is why UpdateSprite tests for negatives
// before indexing.
int32_t DigitSystem::GetDigitValue(int32_t _value, int32_t _digit) {
    int64_t weight = 1;
    for (int32_t d = 0; d < _digit; ++d) weight *= 10;
    return static_cast<int32_t>((static_cast<int64_t>(_value) / weight) % 10);
}

// With width 40 and gap 10 the pitch is 50, and three digits sit, ones first, at 100, 50, 0 for
// LEFT, at 0, -50, -100 for RIGHT and at 50, 0, -50 for CENTER.
float DigitSystem::DigitX(CENTERING centerMode, float width, float length, int32_t n, int32_t i) {
    const float g = width + length;
    switch (centerMode) {
        case CENTERING::LEFT:
            return g * static_cast<float>(n - 1) - g * static_cast<float>(i);
        case CENTERING::RIGHT:
            return -g * static_cast<float>(i);
        case CENTERING::CENTER: {
            // Integer arithmetic on purpose: the row's centre falls on a whole unit, so the digits
            // of a centred counter do not shimmer between pixels as the count of digits changes.
            const int32_t half = ((n - 1) * static_cast<int32_t>(g)) / 2;
            return static_cast<float>(half) - g * static_cast<float>(i);
        }
    }
    return 0.0f;
}

void DigitSystem::Start() {
    // A value written before Start wins over defaultNum, except 0, which cannot be told from
    // unset.
    if (value == 0) value = defaultNum;
    if (isDeleteSprite) {
        // The placeholder only helps whoever lays out the scene; the digits replace it.
        if (auto* placeholder = Object().GetComponent<eng::ui::UiImage>()) {
            placeholder->enabled = false;
            placeholder->visible = false;
        }
    }
}

void DigitSystem::FixedUpdate() {
    // Several writes between two steps cost one redraw, and a value changed and put back in
    // between costs none.
    if (value == beforeValue) return;
    beforeValue = value;
    // Comes before the animation starts, so its first pass already scales the new row.
    UpdateSprite(value);
    switch (mode) {
        case MODE::SCALE_UP:
            StartSequence(AnimationBigToSmall());
            break;
        case MODE::SCALE_DOWN:
            StartSequence(AnimationScaleDown());
            break;
        case MODE::NORMAL:
            break;
    }
}

void DigitSystem::UpdateSprite(int32_t _value) {
    const int32_t n = GetDigit(_value);
    if (n != nowDigit) RebuildRow(n);
    for (size_t i = 0; i < images_.size(); ++i) {
        const int32_t digit = GetDigitValue(_value, static_cast<int32_t>(i));
        // A negative value has no digit image; the row keeps what it showed.
        if (digit < 0) continue;
        images_[i]->SetSprite(numSprite[static_cast<size_t>(digit)]);
    }
}

void DigitSystem::SetValue(const eng::ui::UiSlider& slider) { SetValueFromSlider(slider.Value()); }

void DigitSystem::RebuildRow(int32_t digits) {
    nowDigit = digits;
    eng::GameObject& widget = Object();
    eng::Scene& scene = widget.GetScene();
    // The widget owns everything under it: whatever else was placed there goes too.
    const std::vector<eng::GameObject*> children = widget.Children();
    // Walks a copy of the child list, so destroying children cannot disturb the loop.
    for (eng::GameObject* child : children)
        if (!child->IsDestroyed()) scene.Destroy(*child);
    spriteList.clear();
    images_.clear();

    const auto* widgetRect = widget.GetComponent<eng::ui::UiRect>();
    // Anchored at the widget's pivot, so a digit's anchored position is its offset from the
    // widget's origin whatever the widget's own size.
    const glm::vec2 anchor = widgetRect ? widgetRect->pivot : glm::vec2(0.5f);
    // The sprite for 0 sets the cell for all ten digits, so the spacing does not depend on which
    // digits are shown.
    const glm::vec2 cellSize = numSprite[0].size * pixelToUnits;

    for (int32_t i = 0; i < digits; ++i) {
        eng::GameObject& digitObject = scene.CreateObject(DIGIT_OBJECT_NAME, &widget);
        auto& rect = digitObject.AddComponent<eng::ui::UiRect>(cellSize);
        rect.SetAnchor(anchor);
        auto& image = digitObject.AddComponent<eng::ui::UiImage>();
        image.raycastTarget = false;
        digitObject.SetLocalScale(eng::vec3(defaultSize, defaultSize, 1.0f));
        const float x = DigitX(centerMode, cellSize.x, length, digits, i);
        rect.anchoredPosition = glm::vec2(x, 0.0f);
        digitObject.SetLocalPosition(eng::vec3(x, 0.0f, 0.0f));
        spriteList.push_back(&digitObject);
        images_.push_back(&image);
    }
}

// Linear from maxSize at 0 to defaultSize at 1: with 2 and 1, a progress of 0.25 gives a scale of
// 1.75.
void DigitSystem::ApplyScale(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const float s = maxSize + (defaultSize - maxSize) * p;
    for (eng::GameObject* digit : spriteList) digit->SetLocalScale(eng::vec3(s, s, 1.0f));
}

eng::Task<> DigitSystem::AnimationBigToSmall() {
    const float step = speed * 0.05f;
    // At speed 1 progress grows by 0.05 a step, about twenty steps in all. `speed` must be above
    // 0, or p never passes 1 and the loop does not end.
    for (float p = 0.0f; p <= 1.0f; p += step) {
        ApplyScale(p);
        co_await eng::NextStep();
    }
}

eng::Task<> DigitSystem::AnimationScaleDown() {
    const float step = speed * 0.03f;
    for (float p = 0.0f; p <= 1.0f; p += step) {
        ApplyScale(p);
        // The image list is read afresh on every pass, so a row rebuilt between two steps is
        // picked up instead of the destroyed images being touched.
        for (eng::ui::UiImage* image : images_) image->SetAlpha(p);
        co_await eng::NextStep();
    }
}

}  // namespace game
