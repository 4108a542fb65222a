#pragma once
// The smart ball scenes "SmartBall1" to "SmartBallN", one per table file: the table, its pockets
// and gates, the launcher, the sound player, the coin counter, the launch control, the menu and
// the save component.
#include <string>

namespace eng {
class Scene;
}

namespace game {

struct GameSession;

// "SmartBall" followed by the table's number (from 1).
std::string SmartBallSceneName(int number);

struct SmartBallSceneSettings {
    bool synthesizeSounds = true;  // false leaves the sound player without clips
    bool withScreen = true;        // the counter, the launch control and the menu
    // The save component: restores the balance one frame after the start, saves the balance and
    // unlock flags every 5 s, on leaving and on quit. Labs and benches play without it.
    bool withSave = true;
};

// Builds table `number` into `scene`; throws when the table's file or its description is faulty
// (the scene is then not to be played).
void BuildSmartBallScene(eng::Scene& scene, GameSession& session, int number, const SmartBallSceneSettings& settings = {});

}  // namespace game
