/*
 * Moves from one scene to another in a fixed order: confirm the target is registered, save as the
 * caller asked, then request the load. A scene without a save component skips the middle step.
 */
#include "game/frontend/scene_change.hpp"

#include "engine/engine.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_saves.hpp"

namespace game {

bool LeaveSceneFor(const eng::Component& from, const std::string& scene, SaveBeforeLeaving save) {
    eng::Engine& engine = from.GetEngine();
    if (!engine.HasScene(scene)) return false;
    if (SceneSaves* saves = Ctx(from).sceneSaves) {
        saves->PrepareToLeave();
        if (save == SaveBeforeLeaving::All) saves->SaveAll(false);
        else saves->SaveCoin();
    }
    engine.LoadScene(scene);
    return true;
}

}  // namespace game
