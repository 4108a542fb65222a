#include "game/scenes/scene_audio.hpp"

#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/frontend/bgm.hpp"
#include "game/frontend/se.hpp"

namespace game::scenes {

namespace {

struct DeviceClips {
    std::vector<eng::audio::ClipId> effects;
    std::vector<eng::audio::ClipId> tracks;
};

const DeviceClips& ClipsFor(eng::audio::AudioDevice& device) {
    static std::map<const eng::audio::AudioDevice*, DeviceClips> cache;
    auto [it, fresh] = cache.try_emplace(&device);
    if (fresh) {
        assets::SoundCatalog catalog;
        for (int i = 0; i < assets::kSoundEffectCount; ++i)
            it->second.effects.push_back(device.CreateClip(catalog.Effect(static_cast<assets::SoundEffect>(i))));
        for (int i = 0; i < assets::kMusicTrackCount; ++i)
            it->second.tracks.push_back(device.CreateClip(catalog.Music(static_cast<assets::MusicTrack>(i))));
    }
    return it->second;
}

}  // namespace

void AddSoundObjects(eng::Scene& scene, bool withClips) {
    eng::audio::AudioDevice* device = scene.GetEngine().Audio();
    auto& se = scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>();
    auto& bgm = scene.CreateObject("BGM").AddComponent<BGM>();
    if (!device || !withClips) return;
    const DeviceClips& clips = ClipsFor(*device);
    se.audioClips = clips.effects;
    bgm.tracks = clips.tracks;
}

}  // namespace game::scenes
