#pragma once
// The background music: a fixed set of looping tracks, one audible at a time, chosen by id. The
// component sits on a scene's music object and hands its tracks to the class-level player when the
// scene starts; every call after that is class-level and works from anywhere.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/scene/component.hpp"

namespace game {

// One looping music voice on an audio device, addressed like a source that holds one track.
struct MusicSource {
    eng::audio::AudioDevice* device = nullptr;
    eng::audio::ClipId clip = 0;

    void Play(float volume) const;  // from the beginning
    void Stop() const;
    void SetVolume(float volume) const;
};

class BGM : public eng::ComponentOf<BGM> {
public:
    static constexpr int32_t BGM_MAIN = 0;
    static constexpr int32_t BGM_BINGO_LOTTARY = 1;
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

    // The current scene's sources, one per id (clip 0 until made); empty while no music object
    // is loaded.
    static inline std::vector<MusicSource> audioSource;
    // The current track is the game state's MusicState::nowPlayBGMID, which outlives scenes.

    // BGM_MAIN turns into BGM_LOYALMODE during the special slot mode. The track already playing
    // is restarted. An id without a source only becomes the current id.
    static void PlayBGM(int32_t playID);
    static void StopBGM();
    // Applies the state's bgmVolume to the current track.
    static void ChangeVolume();
    // Starts FadeOutBGM on `host`, so the fade ends when that component goes.
    static eng::SequenceHandle FadeOut(eng::Component& host);
    // 51 physics steps of a linear ramp from the state's bgmVolume to practically 0; the track keeps
    // playing. The current track is looked up each step; with none, that step writes nothing.
    static eng::Task<> FadeOutBGM();

    // Takes over the class-level sources and starts the main music.
    void Start() override;
    // The sources go with the scene: silence them and forget them (the current id stays).
    void OnDestroy() override;
    ~BGM() override;

    // Back to a fresh process (no sources). For tests.
    static void ResetForTests();

private:
    // The source of `id` if it has a clip.
    static const MusicSource* Source(int32_t id);
    // The same, first making the clip with the owner's loadTrack if that has not been tried.
    static const MusicSource* LoadedSource(int32_t id);
    void ReleaseSources();
    // The music object whose tracks `audioSource` holds.
    static inline const BGM* owner_ = nullptr;
    // Ids of `audioSource` whose clip loadTrack has been asked for.
    static inline std::vector<bool> asked_;
};

}  // namespace game
