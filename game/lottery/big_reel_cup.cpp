#include "game/lottery/big_reel_cup.hpp"

#include "engine/scene/game_object.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/state/globals.hpp"

namespace game {

void BigReelCup::OnTriggerEnter(eng::GameObject& other) {
    if (other.Tag() != Globals::TAG_LOTTERY_BALL || !manager) return;
    // A pocket without a result has no effect: it must not wipe out a landing already made in
    // the same step.
    if (dividend == DIVIDEND::NONE) return;
    if (pocketIndex >= 0 && pocketIndex < 32) manager->pocketsEntered |= 1u << pocketIndex;
    manager->dividend = dividend;
    manager->landedPocket = pocketIndex;
}

}  // namespace game
