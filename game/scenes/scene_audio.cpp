/*
 * Creates the effect and music objects of a scene and supplies their clips through the engine's
 * clip cache. Samples come from the data folder's catalogue and the audio device turns them into
 * clips. SoundPreparation fills the catalogue beforehand for clips the cache lacks;
 * AddSoundObjects then makes the effect clips at once and leaves each music clip to the first
 * loadTrack call that asks for it.
 */
#include "game/scenes/scene_audio.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/frontend/bgm.hpp"
#include "game/frontend/se.hpp"

namespace game::scenes {

namespace {

// The prefixes keep an effect and a track of the same name apart in the one clip cache.
std::string EffectKey(assets::SoundEffect effect) { return std::string("effect:") + assets::SoundEffectName(effect); }
std::string MusicKey(assets::MusicTrack track) { return std::string("music:") + assets::MusicTrackName(track); }

eng::audio::ClipId EffectClip(eng::Engine& engine, eng::audio::AudioDevice& device, assets::SoundEffect effect) {
    return engine.Clips().Get(EffectKey(effect),
                              [&] { return device.CreateClip(SoundCatalogFor(engine).Effect(effect)); });
}

eng::audio::ClipId MusicClip(eng::Engine& engine, eng::audio::AudioDevice& device, assets::MusicTrack track) {
    return engine.Clips().Get(MusicKey(track),
                              [&] { return device.CreateClip(SoundCatalogFor(engine).Music(track)); });
}

}  // namespace

assets::SoundCatalog& SoundCatalogFor(eng::Engine& engine) {
    // Samples are plain data, safe to share between engines; a folder's disk cache is its own.
    static std::map<std::string, std::unique_ptr<assets::SoundCatalog>> catalogs;
    const std::string folder = engine.Device().DataDirectory();
    std::unique_ptr<assets::SoundCatalog>& catalog = catalogs[folder];
    if (!catalog) catalog = std::make_unique<assets::SoundCatalog>(folder);
    return *catalog;
}

// Returns an empty function on a silent engine or when the wanted clips are already cached.
// Otherwise the job holds copies of both lists and uses only the catalogue, not the clip cache or
// the device.
std::function<void()> SoundPreparation(eng::Engine& engine, const std::vector<assets::MusicTrack>& tracks) {
    if (!engine.Audio()) return {};
    std::vector<assets::SoundEffect> effects;
    for (int i = 0; i < assets::kSoundEffectCount; ++i)
        if (!engine.Clips().Contains(EffectKey(static_cast<assets::SoundEffect>(i))))
            effects.push_back(static_cast<assets::SoundEffect>(i));
    std::vector<assets::MusicTrack> music;
    for (assets::MusicTrack t : tracks)
        if (!engine.Clips().Contains(MusicKey(t))) music.push_back(t);
    if (effects.empty() && music.empty()) return {};
    assets::SoundCatalog* catalog = &SoundCatalogFor(engine);
    return [catalog, effects, music] { catalog->Prewarm(effects, music); };
}

void AddSoundObjects(eng::Scene& scene, bool withClips) {
    eng::Engine& engine = scene.GetEngine();
    eng::audio::AudioDevice* device = engine.Audio();
    auto& se = scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>();
    auto& bgm = scene.CreateObject("BGM").AddComponent<BGM>();
    // Both objects exist even without sound, so a lookup by name still finds them; only their
    // clips are left out.
    if (!device || !withClips) return;
    // Pushed in enum order, so a clip's index in audioClips is its effect's number.
    for (int i = 0; i < assets::kSoundEffectCount; ++i)
        se.audioClips.push_back(EffectClip(engine, *device, static_cast<assets::SoundEffect>(i)));
    // The engine and its audio device outlive every scene, so the music object may keep both.
    eng::Engine* owner = &engine;
    bgm.loadTrack = [owner, device](int32_t id) -> eng::audio::ClipId {
        // An id such as -1 or kMusicTrackCount gives clip 0 instead of being cast to a track that
        // does not exist.
        if (id < 0 || id >= assets::kMusicTrackCount) return 0;
        return MusicClip(*owner, *device, static_cast<assets::MusicTrack>(id));
    };
}

}  // namespace game::scenes
