#pragma once
// What the application keeps for the whole run, across every scene: the game's state and the
// event log. The application (or a test, or a bench) makes one and hands it to the scenes it
// registers; each scene's context refers to it.
#include "game/state/event_log.hpp"
#include "game/state/game_state.hpp"

namespace game {

struct GameSession {
    GameState state;
    EventLog events;
};

}  // namespace game
