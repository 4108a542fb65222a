#pragma once
// How both menu panels slide: from wherever the panel is toward the open or the closed place,
// eased out (cubic), one place per physics step over 20 steps. A slide started while another runs
// does not stop it; both write the place until each has run its steps.
#include "engine/sequence/sequence.hpp"

namespace eng::ui {
class UiRect;
}

namespace game {

struct MenuPanelPlaces {
    // The panel's anchored x, on the right edge of the screen.
    static constexpr float CLOSED_X = 292.0f;
    static constexpr float OPEN_X = -514.0f;
    static constexpr float SLIDE_STEP = 0.05f;
};

eng::Task<> SlideMenuPanel(eng::ui::UiRect& panel, float start, float goal);

}  // namespace game
