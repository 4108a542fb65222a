#include "game/state/scene_load_wait.hpp"

#include "game/state/game_context.hpp"
#include "game/state/scene_saves.hpp"

namespace game {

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
