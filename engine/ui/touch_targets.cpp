/*
 * Walks the scene's objects, keeps those with a button or slider and turns each one's current
 * layout into an upright canvas box. The hit margin is added in the element's own frame before its
 * corners are mapped, so scale and rotation act on it too.
 */
#include "engine/ui/touch_targets.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_slider.hpp"

namespace eng::ui {

std::vector<TouchTarget> TouchTargets(const Scene& scene) {
    std::vector<TouchTarget> targets;
    scene.ForEachObject([&](const GameObject& object) {
        if (object.IsTemplate()) return;
        const UiButton* button = object.GetComponent<UiButton>();
        const UiSlider* slider = object.GetComponent<UiSlider>();
        if (!button && !slider) return;
        UiLayout layout = ComputeLayout(object);
        if (const UiImage* image = object.GetComponent<UiImage>()) layout = layout.Grown(image->hitMargin);
        glm::vec2 corners[4];
        layout.CanvasCorners(corners);
        TouchTarget t;
        t.object = &object;
        // Starts from a real corner; starting from the default zero box would stretch every target
        // to the canvas origin.
        t.min = t.max = corners[0];
        for (const glm::vec2& c : corners) {
            t.min = glm::min(t.min, c);
            t.max = glm::max(t.max, c);
        }
        t.shown = object.ActiveInHierarchy();
        t.interactable = button ? button->IsInteractable() : slider->IsInteractable();
        targets.push_back(t);
    });
    return targets;
}

}  // namespace eng::ui
