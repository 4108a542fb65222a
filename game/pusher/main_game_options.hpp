#pragma once
// How the "MainGame" scene is built: the table's description reads these as much as the scene's
// builder does, so they sit beside the description, below the scene.

namespace game {

struct MainGameOptions {
    int initialCoins = -1;           // -1: the first-start table's default heap
    // The game's table: a save component loads the run's saves (a first start when there are none:
    // the starter payout) and saves. False makes a bare table for tests and benches.
    bool grantStarterPayout = true;
    bool synthesizeSounds = true;    // false leaves the sound objects without clips
    bool autoplay = false;           // unattended runs: the slot picks its own bonus panel
};

}  // namespace game
