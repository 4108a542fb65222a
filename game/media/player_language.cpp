/*
 * Takes the language from the settings, or from the device when that setting is empty; the
 * Japanese test compares the result exactly with "ja", and its component overload simply asks the
 * component's scene.
 */
#include "game/media/player_language.hpp"

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/game_context.hpp"

namespace game {

std::string PlayerLanguage(const GameSettings& settings, const eng::DeviceServices& device) {
    if (!settings.language.empty()) return settings.language;
    return device.PreferredLanguage();
}

bool PlayerReadsJapanese(const eng::Component& c) { return PlayerReadsJapanese(c.GetScene()); }

bool PlayerReadsJapanese(const eng::Scene& scene) {
    return PlayerLanguage(scene.Services().Get<GameContext>().settings, scene.GetEngine().Device()) == "ja";
}

}  // namespace game
