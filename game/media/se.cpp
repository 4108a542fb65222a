#include "game/media/se.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/game_context.hpp"

namespace game {

void SE::PlaySE(int32_t se) {
    sourcePitch_ = 1.0f;
    sourceVolume_ = Ctx(*this).state.globals.seVolume;
    Play(se);
}

void SE::PlaySE(int32_t se, float pitch) {
    sourcePitch_ = pitch;
    Play(se);
}

// An unknown id or a silent engine plays nothing: a missing sound is never worth stopping the game.
void SE::Play(int32_t se) {
    if (se < 0 || static_cast<size_t>(se) >= audioClips.size()) return;
    eng::audio::AudioDevice* device = GetEngine().Audio();
    if (!device) return;
    device->PlayOneShot(audioClips[static_cast<size_t>(se)], sourceVolume_, sourcePitch_);
}

void SE::Awake() { Ctx(*this).se = this; }

void SE::OnDestroy() {
    if (GameContext* ctx = FindCtx(*this); ctx && ctx->se == this) ctx->se = nullptr;
}

SE* SE::FindIn(const eng::Scene& scene) {
    eng::GameObject* object = scene.Find(OBJECT_NAME);
    return object ? object->GetComponent<SE>() : nullptr;
}

}  // namespace game
