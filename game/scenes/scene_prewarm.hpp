#pragma once
// A scene's pictures and sounds made side by side before it is built, each on worker threads, so
// loading waits for the slowest piece rather than for all of them in turn. What is made is the
// same whichever thread makes it.
#include <vector>

#include "engine/scene/component.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/sound_catalog.hpp"

namespace eng {
class Engine;
}

namespace game::scenes {

struct ScenePrewarm {
    std::vector<assets::ImageKey> images;
    bool sounds = false;                     // every effect AddSoundObjects hands out
    std::vector<assets::MusicTrack> tracks;  // the music the scene starts with
};

void PrewarmSceneAssets(eng::Engine& engine, const ScenePrewarm& what);

// What a scene leaves for first use (rare pictures, the other music), made on background threads
// once the scene has been running for `delaySeconds` of game time, out of the way of its start:
// the first use then finds it made instead of stalling a frame. A first use that comes sooner
// stops the job and makes what it needs itself, so what is shown and heard never depends on the
// timing. Touches no game state; does nothing for what the engine has no device for.
class BackgroundWarmUp : public eng::ComponentOf<BackgroundWarmUp> {
public:
    float delaySeconds = 2.0f;
    std::vector<assets::ImageKey> images;
    std::vector<assets::MusicTrack> tracks;

    void Start() override;
    // Stops the jobs it started: they end with the scene, well before the process (whose exit
    // would tear down what they use under them).
    void OnDestroy() override;

private:
    eng::Task<> WarmUp();
    bool started_ = false;
};

}  // namespace game::scenes
