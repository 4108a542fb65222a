#pragma once
// The "MainGame" scene: the pusher table, its pockets and volumes, the pusher, the win box and its
// chute, the coin and ball templates, the camera and light, and the screen UI of the table (drop
// area, counters, jackpot panel, info ticker).
#include "game/pusher/main_game_options.hpp"
#include "game/state/scene_names.hpp"

namespace eng {
class Scene;
}

namespace game {

struct GameSession;

// The scene's components share `session` (through the context the builder puts into the scene).
void BuildMainGameScene(eng::Scene& scene, GameSession& session, const MainGameOptions& options = {});

}  // namespace game
