#include "game/lottery/lot01_trigger.hpp"

#include "game/state/game_context.hpp"

namespace game {

void Lot01_Trigger::OnTriggerEnter(eng::GameObject& /*other*/) {
    BingoChanceState& machine = Ctx(*this).state.bingoChance;
    machine.isNext = true;
    machine.hitPocket = pocketType;
}

}  // namespace game
