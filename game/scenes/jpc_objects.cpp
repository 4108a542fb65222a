/*
 * Builds the square board first and then the big reel from their descriptions, and picks each
 * one's manager out of the built machine by part name, so the caller gets two typed pointers.
 */
#include "game/scenes/jpc_objects.hpp"

#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/lot02_manager.hpp"
#include "game/lottery/lot03_manager.hpp"
#include "game/lottery/square_machine.hpp"
#include "game/machine/machine_builder.hpp"

namespace game {

JpcMachines AddJpcMachines(eng::Scene& scene) {
    JpcMachines made;
    const machine::BuiltMachine square = machine::BuildMachine(scene, SquareMachine());
    made.square = &square.Get<Lot02_Manager>(SQUARE_MANAGER_PART);
    const machine::BuiltMachine big = machine::BuildMachine(scene, BigReelMachine());
    made.big = &big.Get<Lot03_Manager>(BIG_MANAGER_PART);
    return made;
}

}  // namespace game
