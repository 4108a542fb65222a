#pragma once
// A scene's pictures and sounds made side by side before it is built, each on worker threads, so
// loading waits for the slowest piece rather than for all of them in turn. What is made is the
// same whichever thread makes it.
#include <vector>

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

}  // namespace game::scenes
