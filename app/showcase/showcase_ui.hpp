#pragma once
// The showcase's screen UI: a banner, a row of counters (DigitSystem widgets counting up, one per
// layout and animation mode), and a control panel whose slider tints the coins (its readout is a
// DigitSystem too) and whose button drops a coin onto the heap with a sound.
namespace eng {
class Scene;
}

namespace showcase {

class CoinTint;

// Object names, for tests and tools that find the controls.
inline constexpr const char* kTintSliderName = "TintSlider";
inline constexpr const char* kTintReadoutName = "TintReadout";
inline constexpr const char* kDropButtonName = "DropButton";
inline constexpr const char* kCounterNames[] = {"CoinCounter", "WinCounter", "BonusCounter"};

void BuildUi(eng::Scene& scene, CoinTint& tint);

}  // namespace showcase
