/*
 * Counts the steps of a lottery still without a result and switches the cradle off at the bound;
 * otherwise clears the count and puts it back.
 */
#include "game/lottery/big_reel_cradle.hpp"

#include "engine/scene/game_object.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/state/game_context.hpp"

namespace game {

void BigReelCradle::FixedUpdate() {
    if (!manager || !cradle) return;
    const bool riding = manager->running() && manager->dividend == big_reel::DIVIDEND::NONE;
    if (!riding) {
        steps_ = 0;
        if (!cradle->ActiveSelf()) cradle->SetActive(true);
        return;
    }
    ++steps_;
    // The ActiveSelf test keeps the event to one per removal.
    if (cradle->ActiveSelf() && RideSeconds() >= fallbackSeconds) {
        cradle->SetActive(false);
        Ctx(*this).events.Record("big.cradle_out").Num("seconds", RideSeconds());
    }
}

}  // namespace game
