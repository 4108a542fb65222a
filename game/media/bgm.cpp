/*
 * Lends a scene's tracks to the shared music player with this component as owner, and withdraws
 * them on destruction if a context is still found.
 */
#include "game/media/bgm.hpp"

#include "engine/engine.hpp"
#include "game/media/music_player.hpp"
#include "game/state/game_context.hpp"

namespace game {

void BGM::Start() {
    MusicPlayer& music = Ctx(*this).music;
    music.TakeSources(this, GetEngine().Audio(), tracks, loadTrack, BGM_COUNT);
    music.PlayBGM(BGM_MAIN);
}

void BGM::OnDestroy() {
    if (GameContext* ctx = FindCtx(*this)) ctx->music.ReleaseSources(this);
}

}  // namespace game
