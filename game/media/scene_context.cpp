#include "game/media/scene_context.hpp"

#include <memory>

#include "engine/scene/scene.hpp"
#include "game/media/music_player.hpp"
#include "game/state/game_context.hpp"

namespace game {

GameContext& InstallGameContext(eng::Scene& scene, GameSession& session) {
    session.events.Record("scene.load").Str("name", scene.Name());
    session.saves.AttachEvents(&session.events);
    session.state.wallet.AttachEvents(&session.events);
    // The player first: a scene's services go in reverse order, so the context that refers to it
    // goes before it.
    MusicPlayer& music = scene.Services().Own(std::make_unique<MusicPlayer>(session.state));
    return scene.Services().Own(std::make_unique<GameContext>(music, session.state, session.events, session.settings,
                                                              session.adverts, &session.saves));
}

}  // namespace game
