#pragma once
// The game's scenes by name, and the physics settings every scene shares.
#include "game/machine/physics_layers.hpp"

namespace eng {
class Engine;
}

namespace game {

struct GameSession;

// Names the game's physics layers, sets which of them touch, and sets the table's gravity.
void DefineGamePhysics(eng::Engine& engine);

// DefineGamePhysics and the scene descriptions, whose scenes share `session`; it must outlive
// every scene of the engine.
void RegisterScenes(eng::Engine& engine, GameSession& session);

}  // namespace game
