/*
 * Records a ball's arrival in a pocket in the shared bingo chance state; a spent ball leaves that
 * state untouched.
 */
#include "game/lottery/bingo_chance_pocket.hpp"

#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/state/game_context.hpp"

namespace game {

void BingoChancePocket::OnTriggerEnter(eng::GameObject& other) {
    if (machine && machine->IsSpent(other)) return;
    BingoChanceState& machine = Ctx(*this).state.bingoChance;
    machine.isNext = true;
    machine.hitPocket = pocketType;
}

}  // namespace game
