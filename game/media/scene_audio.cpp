/*
 * Gives a scene its effect and music objects and supplies their clips, which are made from the
 * shared sample catalogue and kept in the engine's clip cache under string keys. AddSoundObjects
 * fetches the effect clips at once but hands the music object a loader, so tracks wait until asked
 * for. SoundPreparation and WarmTracksInBackground can run ahead of that: they check the same keys
 * and compute samples only for what the cache lacks, leaving the clips themselves to the later Get
 * calls.
 */
#include "game/media/scene_audio.hpp"

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/catalog_shelf.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/media/bgm.hpp"
#include "game/media/se.hpp"

namespace game::scenes {

namespace {

// The one process-wide object the game keeps on purpose: a cache of samples made from code, the same
// for every engine, session and scene of the process (see CatalogShelf). It holds no game state.
CatalogShelf<assets::SoundCatalog>& Shelf() {
    static CatalogShelf<assets::SoundCatalog> shelf;
    return shelf;
}

// Effects and tracks share one clip cache; the prefix keeps an effect and a track of the same name
// apart.
std::string EffectKey(assets::SoundEffect effect) { return std::string("effect:") + assets::SoundEffectName(effect); }
std::string MusicKey(assets::MusicTrack track) { return std::string("music:") + assets::MusicTrackName(track); }

eng::audio::ClipId EffectClip(eng::Engine& engine, eng::audio::AudioDevice& device, assets::SoundEffect effect) {
    // The catalogue is taken inside the maker, so a clip already in the cache does not stop a
    // background job.
    return engine.Clips().Get(EffectKey(effect),
                              [&] { return device.CreateClip(SoundCatalogFor(engine).Effect(effect)); });
}

eng::audio::ClipId MusicClip(eng::Engine& engine, eng::audio::AudioDevice& device, assets::MusicTrack track) {
    return engine.Clips().Get(MusicKey(track),
                              [&] { return device.CreateClip(SoundCatalogFor(engine).Music(track)); });
}

}  // namespace

assets::SoundCatalog& SoundCatalogFor(eng::Engine& engine) { return Shelf().Take(engine.Device().AssetCacheDirectory()); }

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
    // Taken here rather than in the job, because finding the catalogue reads the engine. The job
    // then holds just this pointer and its own copies of the lists.
    assets::SoundCatalog* catalog = &SoundCatalogFor(engine);
    return [catalog, effects, music] { catalog->Prewarm(effects, music); };
}

bool WarmingTracks(eng::Engine& engine) { return Shelf().Busy(engine.Device().AssetCacheDirectory()); }

bool WarmTracksInBackground(eng::Engine& engine, const std::vector<assets::MusicTrack>& tracks) {
    if (!engine.Audio()) return false;
    std::vector<assets::MusicTrack> missing;
    for (assets::MusicTrack t : tracks)
        if (!engine.Clips().Contains(MusicKey(t))) missing.push_back(t);
    if (missing.empty()) return false;
    return Shelf().RunInBackground(engine.Device().AssetCacheDirectory(),
                                   [missing](assets::SoundCatalog& catalog, const std::atomic<bool>& stop) {
                                       // One at a time, so a stop request is heeded within one track.
                                       for (assets::MusicTrack t : missing) {
                                           if (stop) return;
                                           catalog.Prewarm({}, {t}, 1);
                                       }
                                   });
}

void AddSoundObjects(eng::Scene& scene, bool withClips) {
    eng::Engine& engine = scene.GetEngine();
    eng::audio::AudioDevice* device = engine.Audio();
    // Both objects are made even without a device or clips, so lookups still find them; an SE with
    // an empty clip list plays nothing.
    auto& se = scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>();
    auto& bgm = scene.CreateObject("BGM").AddComponent<BGM>();
    if (!device || !withClips) return;
    // Pushed in enum order because SE uses the effect id as the index: id 2 plays the third entry.
    for (int i = 0; i < assets::kSoundEffectCount; ++i)
        se.audioClips.push_back(EffectClip(engine, *device, static_cast<assets::SoundEffect>(i)));
    // The engine and its audio device outlive every scene, so the music object may keep both.
    eng::Engine* owner = &engine;
    bgm.loadTrack = [owner, device](int32_t id) -> eng::audio::ClipId {
        // The id is cast straight to a track, so it must be in range first; 0 is what MusicPlayer
        // treats as no source.
        if (id < 0 || id >= assets::kMusicTrackCount) return 0;
        return MusicClip(*owner, *device, static_cast<assets::MusicTrack>(id));
    };
}

}  // namespace game::scenes
