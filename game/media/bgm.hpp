#pragma once
// A scene's music object: its tracks, in id order, which it hands to the scene's music player
// (Ctx(*this).music) when the scene starts, before starting the main music. Every music request of
// the game goes through that player; the ids are the constants here.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/scene/component.hpp"

namespace game {

class BGM : public eng::ComponentOf<BGM> {
public:
    static constexpr int32_t BGM_MAIN = 0;
    static constexpr int32_t BGM_BINGO_LOTTERY = 1;
    static constexpr int32_t BGM_SJPC = 2;
    static constexpr int32_t BGM_SJP = 3;
    static constexpr int32_t BGM_BJPC = 4;
    static constexpr int32_t BGM_JP = 5;
    static constexpr int32_t BGM_LOYALMODE = 6;
    static constexpr int BGM_COUNT = 7;

    // Scene data: this music object's tracks in id order, made on the engine's audio device.
    std::vector<eng::audio::ClipId> tracks;
    // Scene data: makes the clip of a track id that `tracks` lacks (or holds as 0), on the first
    // PlayBGM of that id, so a scene need not make music it never plays. Asked at most once per id
    // while the scene lives; 0 from it leaves that id without a source.
    std::function<eng::audio::ClipId(int32_t id)> loadTrack;

    // Hands the tracks to the scene's player and starts the main music.
    void Start() override;
    // The sources go with the scene: silence them and forget them (the current id stays).
    void OnDestroy() override;
};

}  // namespace game
