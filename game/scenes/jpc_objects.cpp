/*
 * Builds both jackpot-chance machines from their descriptions and picks out the manager of each.
 */
#include "game/scenes/jpc_objects.hpp"

#include "game/lottery/big_reel_lottery.hpp"
#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/square_machine.hpp"
#include "game/machine/machine_builder.hpp"

namespace game {

// The built machines serve only to look up managers by part name; the returned pointers do not own
// them.
JpcMachines AddJpcMachines(eng::Scene& scene) {
    JpcMachines made;
    const machine::BuiltMachine square = machine::BuildMachine(scene, SquareMachine());
    made.square = &square.Get<SquareLottery>(SQUARE_MANAGER_PART);
    const machine::BuiltMachine big = machine::BuildMachine(scene, BigReelMachine());
    made.big = &big.Get<BigReelLottery>(BIG_MANAGER_PART);
    return made;
}

}  // namespace game
