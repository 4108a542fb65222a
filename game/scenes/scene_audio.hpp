#pragma once
// The sound objects every playing scene carries: "SE" with the effect clips and the music object
// with its tracks. Clips are made once per engine (see eng::ResourceCache); the effects when the
// first scene asks, each music track when it is first played. The samples come from one
// process-wide sound catalogue per data folder, which keeps the music on disk there, so later
// start-ups load the tracks instead of synthesising them. A silent engine gets empty lists.
namespace eng {
class Engine;
class Scene;
}

namespace game::assets {
class SoundCatalog;
}

namespace game::scenes {

void AddSoundObjects(eng::Scene& scene, bool withClips = true);

// The catalogue the engine's sounds come from (its device's data folder's).
assets::SoundCatalog& SoundCatalogFor(eng::Engine& engine);

}  // namespace game::scenes
