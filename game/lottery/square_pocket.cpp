/*
 * Carries a ball's contact to the board and shows the result on the tile. The trigger only reports
 * to the manager, which holds the layers; colour changes run as a sequence whose handle is kept,
 * so that a reset or a newer flash can stop the one still running.
 */
#include "game/lottery/square_pocket.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_rules.hpp"
#include "game/state/facilities.hpp"
#include "game/state/globals.hpp"

namespace game {

int32_t SquarePocket::nowCounter() const { return manager ? manager->Board().Layer(panelIndex) : 0; }

void SquarePocket::SetResetCounter() {
    flash_.Stop();
    if (tile) tile->SetColor(square::DARK);
}

void SquarePocket::Flash(eng::vec4 nextColor) {
    flash_.Stop();
    flash_ = StartSequence(PanelAnimation(nextColor));
}

eng::Task<> SquarePocket::PanelAnimation(eng::vec4 nextColor) {
    for (float t = 0.0f; t <= 1.0f; t += ANIMATION_STEP) {
        if (tile)
            tile->SetColor(eng::vec4(Facilities::movePos(t, 1.0f, nextColor.r), Facilities::movePos(t, 1.0f, nextColor.g),
                                     Facilities::movePos(t, 1.0f, nextColor.b), 1.0f));
        co_await eng::NextStep();
    }
}

void SquarePocket::OnTriggerEnter(eng::GameObject& other) {
    // Without a manager there is no board to ask, so the touch is dropped.
    if (other.Tag() != Globals::TAG_LOTTERY_BALL || !manager) return;
    manager->TouchPanel(*this);
}

}  // namespace game
