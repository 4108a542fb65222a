/*
 * Reports a ball entering a pocket through the shared bingo state, where the waiting lottery
 * coroutine polls isNext.
 */
#include "game/lottery/lot01_trigger.hpp"

#include "game/lottery/lot01_main.hpp"
#include "game/state/game_context.hpp"

namespace game {

void Lot01_Trigger::OnTriggerEnter(eng::GameObject& other) {
    if (machine && machine->IsSpent(other)) return;
    BingoChanceState& machine = Ctx(*this).state.bingoChance;
    machine.isNext = true;
    machine.hitPocket = pocketType;
}

}  // namespace game
