#pragma once
// The game's scenes by name: the title, the pusher and the six smart ball tables.
#include <string>

namespace game {

inline constexpr const char* TITLE_SCENE = "Title";
inline constexpr const char* MAIN_GAME_SCENE = "MainGame";
inline constexpr int SMART_BALL_TABLE_COUNT = 6;

// "SmartBall1" to "SmartBall6".
inline std::string SmartBallSceneName(int table) { return "SmartBall" + std::to_string(table); }

}  // namespace game
