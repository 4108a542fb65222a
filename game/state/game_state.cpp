/*
 * Builds one process-wide state on first call and returns that same instance afterwards.
 */
#include "game/state/game_state.hpp"

namespace game {

GameState& ProcessState() {
    static GameState state;
    return state;
}

}  // namespace game
