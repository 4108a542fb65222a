#pragma once
// The sound objects every playing scene carries: "SE" with the effect clips and the music object
// with its tracks. Clips are made once per engine (see eng::ResourceCache); the effects when the
// first scene asks, each music track when it is first played. The samples come from one
// process-wide sound catalogue per cache folder (engine.Device().AssetCacheDirectory(); see
// CatalogShelf), which keeps the music on disk there, so later start-ups load the tracks instead of
// synthesising them. A silent engine gets
// empty lists.
#include <functional>
#include <vector>

#include "game/assets/sound_catalog.hpp"

namespace eng {
class Engine;
class Scene;
}

namespace game::scenes {

void AddSoundObjects(eng::Scene& scene, bool withClips = true);

// The samples AddSoundObjects will need that the engine has no clips of yet (every effect) and
// those of `tracks`, made on worker threads by a job that may run on another thread while this
// one does other work: it touches only the sound catalogue (nothing of the engine), and nothing
// else may use that until it is done. Empty when there is nothing to make or no audio device.
std::function<void()> SoundPreparation(eng::Engine& engine, const std::vector<assets::MusicTrack>& tracks);

// Starts making the listed tracks (those the engine has no clip of yet) one after another on a
// background thread, so that they are ready when first played. Anything that needs the catalogue
// sooner stops the job after its current track (see CatalogShelf). False when nothing was started
// (no audio device, nothing to make, a job still running, no threads on this platform).
bool WarmTracksInBackground(eng::Engine& engine, const std::vector<assets::MusicTrack>& tracks);
// Whether such a job is still running (asking does not stop it).
bool WarmingTracks(eng::Engine& engine);

// The catalogue the engine's sounds come from (its device's data folder's). Taking it stops a
// background job on it (waiting for the track in hand).
assets::SoundCatalog& SoundCatalogFor(eng::Engine& engine);

}  // namespace game::scenes
