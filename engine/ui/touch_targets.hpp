#pragma once
// Touch targets: how large a control must be for a fingertip, and a scene's controls with the area
// a touch finds each by.
//
// A fingertip wants 44 CSS px across (Apple's guidance, and the web's target size). The UI is laid
// out on the reference canvas and shown at the largest uniform scale that fits the screen's safe
// area, so the smallest screen the game supports sets the rule: a 360 x 640 CSS px phone less a
// 30 px notch and a 20 px home bar shows the canvas at 590 / 1920 = 0.307 CSS px a unit (its width
// alone would allow 1/3: taller phones, 9:21 among them, are limited by their width instead). A
// control of kFingerUnits is 44 CSS px or more on every supported screen, and larger on a desktop.
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/canvas_mapping.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace eng::ui {

inline constexpr glm::vec2 kSmallestSafeAreaCss{360.0f, 590.0f};
inline constexpr float kFingerCss = 44.0f;

// Canvas units per CSS px on a safe area of that size.
constexpr float CanvasUnitsPerCss(glm::vec2 safeAreaCss) {
    return std::max(kReferenceCanvas.x / safeAreaCss.x, kReferenceCanvas.y / safeAreaCss.y);
}

inline constexpr float kFingerUnits = 144.0f;
static_assert(kFingerUnits >= kFingerCss * CanvasUnitsPerCss(kSmallestSafeAreaCss),
              "a touch target of kFingerUnits must be a fingertip wide on the smallest supported screen");

// The hit margin on each side that makes a control of `size` (canvas units) kFingerUnits across at
// least; none where it is that large already.
inline glm::vec2 MarginForFinger(glm::vec2 size) { return glm::max(glm::vec2(kFingerUnits) - glm::abs(size), glm::vec2(0.0f)) * 0.5f; }

struct TouchTarget {
    const GameObject* object = nullptr;
    glm::vec2 min{0.0f}, max{0.0f};  // the canvas box round the area that takes its touches
    bool shown = false;              // active in the hierarchy now (a hidden one may be shown later)
    bool interactable = false;

    glm::vec2 Size() const { return max - min; }
};

// Every button and slider of the scene, shown or not (templates aside), in creation order. The
// area is where the hit test finds the control: its rectangle grown by its image's hit margin, as
// laid out now.
std::vector<TouchTarget> TouchTargets(const Scene& scene);

}  // namespace eng::ui
