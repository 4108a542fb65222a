#pragma once
// The "Title" scene: the logo, the balance, the smart ball bet, the game list with its unlock
// controls, the hidden code's four buttons and its letters, and the link to the game's page.
#include "game/machine/machine_desc.hpp"

namespace eng {
class Scene;
}

namespace game {

struct GameSession;

inline constexpr const char* TITLE_MACHINE = "title";
inline constexpr int TITLE_GAME_COUNT = 7;  // the pusher and the six smart ball tables
inline constexpr int TITLE_BETS[4] = {1, 2, 5, 10};

// `japanese` picks the lettering of the pictures.
machine::MachineDesc TitleDesc(const GameSession& session, bool japanese);
void BuildTitleScene(eng::Scene& scene, GameSession& session);

}  // namespace game
