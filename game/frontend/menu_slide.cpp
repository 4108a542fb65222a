/*
 * Writes a menu panel's anchored x once per step as t runs from 0 to 1, leaving its y alone.
 */
#include "game/frontend/menu_slide.hpp"

#include "engine/ui/ui_rect.hpp"
#include "game/state/facilities.hpp"

namespace game {

eng::Task<> SlideMenuPanel(eng::ui::UiRect& panel, float start, float goal) {
    for (float t = 0.0f; t <= 1.0f; t += MenuPanelPlaces::SLIDE_STEP) {
        panel.anchoredPosition.x = Facilities::moveBezier(3, t, start, goal);
        co_await eng::NextStep();
    }
}

}  // namespace game
