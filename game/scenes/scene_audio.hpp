#pragma once
// The sound objects every playing scene carries: "SE" with the effect clips and the music object
// with the tracks. Clips are synthesised once per audio device; a silent engine gets empty lists.
namespace eng {
class Scene;
}

namespace game::scenes {

void AddSoundObjects(eng::Scene& scene, bool withClips = true);

}  // namespace game::scenes
