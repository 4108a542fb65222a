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

eng::Task<> WaitForSceneLoad(const eng::Component& of) {
    // The load runs one frame after the scene starts; a few spare frames cover components that
    // start a frame late. Never waiting forever keeps a scene without a loader playable.
    for (int frame = 0; frame < 8; ++frame) {
        const SceneSaves* saves = Ctx(of).sceneSaves;
        if (!saves || saves->HasLoaded()) co_return;
        co_await eng::NextFrame();
    }
}

}  // namespace game
