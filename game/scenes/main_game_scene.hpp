#pragma once
// The "MainGame" scene: the pusher table, its pockets and volumes, the pusher, the win box and its
// chute, the coin and ball templates, the camera and light, and the screen UI of the table (drop
// area, counters, jackpot panel, info ticker).
#include "game/state/scene_names.hpp"

namespace eng {
class Scene;
}

namespace game {

struct GameSession;

struct MainGameOptions {
    int initialCoins = -1;           // -1: the first-start table's default heap
    // The game's table: a save component loads the run's saves (a first start when there are none:
    // the starter payout) and saves. False makes a bare table for tests and benches.
    bool grantStarterPayout = true;
    bool synthesizeSounds = true;    // false leaves the sound objects without clips
    bool autoplay = false;           // unattended runs: the slot picks its own bonus panel
};

// The scene's components share `session` (through the context the builder puts into the scene).
void BuildMainGameScene(eng::Scene& scene, GameSession& session, const MainGameOptions& options = {});

}  // namespace game
