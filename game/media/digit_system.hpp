#pragma once
// The number widget behind every counter on screen: a row of digit images, one screen image per
// digit, that redraws itself on the physics step after its `value` changes. Other components only
// write `value`; the widget builds, lays out and animates its own child images.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class GameObject;
}
namespace eng::ui {
class UiImage;
class UiSlider;
}  // namespace eng::ui

namespace game {

class DigitSystem : public eng::ComponentOf<DigitSystem> {
public:
    enum class CENTERING : int32_t { LEFT = 0, RIGHT = 1, CENTER = 2 };
    enum class MODE : int32_t { NORMAL = 0, SCALE_UP = 1, SCALE_DOWN = 2 };

    static constexpr const char* DIGIT_OBJECT_NAME = "NumberSprite";

    DigitSystem() = default;
    // A copy (a widget made from a template) keeps the settings and the value but not the row:
    // the images it would point at belong to the original, so it builds its own on its first step.
    DigitSystem(const DigitSystem& other);

    // --- Scene settings -----------------------------------------------------------------------
    float length = 0.0f;        // extra gap between neighbouring digits, canvas units
    float defaultSize = 1.0f;   // resting scale of every digit
    float maxSize = 2.0f;       // scale the change animations start from
    float speed = 1.0f;         // speed factor of the change animations
    CENTERING centerMode = CENTERING::LEFT;
    MODE mode = MODE::NORMAL;
    float pixelToUnits = 100.0f;  // sprite units to canvas units
    bool isDeleteSprite = false;  // drop the widget's own placeholder image at start
    int32_t defaultNum = 0;       // shown when the widget starts at 0
    std::array<eng::Sprite, 10> numSprite{};  // element d shows the digit d

    // --- State --------------------------------------------------------------------------------
    int32_t value = 0;  // written by other components; drawn on the next physics step
    int32_t beforeValue = -1;
    int32_t nowDigit = -1;
    // Element i shows the digit of weight 10^i (element 0 is the ones digit).
    std::vector<eng::GameObject*> spriteList;

    void SetValue(int32_t _value) { value = _value; }
    int32_t GetValue() const { return value; }
    // For a slider's change event: the slider's value truncated, times 5 (a slider at 3.7
    // shows 15). Bind it as `slider.onValueChanged = [&](float v) { digits.SetValueFromSlider(v); }`.
    void SetValue(const eng::ui::UiSlider& slider);
    void SetValueFromSlider(float sliderValue) { value = static_cast<int32_t>(sliderValue) * 5; }

    // Decimal digits of the value; 1 for 0 and for every negative value.
    static int32_t GetDigit(int32_t _value);
    // (value / 10^digit, truncated) mod 10.
    static int32_t GetDigitValue(int32_t _value, int32_t _digit);

    // Rebuilds the row when the digit count differs from the one built, then sets every image.
    void UpdateSprite(int32_t _value);
    // The big-to-small change animation; with SCALE_DOWN also fading in.
    eng::Task<> AnimationBigToSmall();
    eng::Task<> AnimationScaleDown();

    // Where digit i of an n-digit row sits, for a digit cell of width `width`.
    static float DigitX(CENTERING centerMode, float width, float length, int32_t n, int32_t i);

    // Applies defaultNum and isDeleteSprite. Scene descriptions set the fields after adding the
    // component, so this waits for Start rather than Awake.
    void Start() override;
    void FixedUpdate() override;

private:
    void RebuildRow(int32_t digits);
    // One pass of an animation over the images the row holds now.
    void ApplyScale(float progress);

    std::vector<eng::ui::UiImage*> images_;  // the image of each spriteList entry
};

}  // namespace game
