#pragma once
// The slide-in menus as machine descriptions: the pusher's `Menu` with the rewarded advert beside
// it, and the smart ball tables' `Menu2`. Each has its menu button in the top right corner and its
// panel waiting just past the right edge of the screen.
#include "game/machine/machine_desc.hpp"
#include "game/state/game_settings.hpp"

namespace eng {
class Scene;
}

namespace game {

inline constexpr const char* PUSHER_MENU_MACHINE = "pusher menu";
inline constexpr const char* SMART_BALL_MENU_MACHINE = "smart ball menu";
inline constexpr const char* MENU_PANEL = "MenuPanel";
inline constexpr const char* MENU_BUTTON = "MenuButton";

// The panel's pictures start in Japanese; Menu switches them to English at start for every
// other language.
machine::MachineDesc PusherMenuDesc(const GameSettings& settings);
// `japanese` picks the lettering: the smart ball menu does not switch language by itself.
machine::MachineDesc SmartBallMenuDesc(bool japanese);
// What a smart ball scene's builder calls, after InstallGameContext: the menu in the player's
// language.
void BuildSmartBallMenu(eng::Scene& scene);

}  // namespace game
