#pragma once
// The language the player reads: the one chosen at start (--lang) or else the device's (the
// desktop's locale, the browser's language on the web). The game has Japanese and English
// pictures; every language but Japanese gets the English ones.
#include <string>

#include "game/state/game_settings.hpp"

namespace eng {
class Component;
class DeviceServices;
class Scene;
}  // namespace eng

namespace game {

std::string PlayerLanguage(const GameSettings& settings, const eng::DeviceServices& device);
bool PlayerReadsJapanese(const eng::Component& c);
bool PlayerReadsJapanese(const eng::Scene& scene);

}  // namespace game
