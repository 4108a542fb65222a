#pragma once
// Plays the background music of one scene: a fixed set of looping tracks, one audible at a time,
// chosen by id, with a fade-out and the volume of the game state's bgmVolume. Each scene's context
// has its own player, which the scene's music object fills with its tracks when it starts; the
// current track id belongs to the game state (MusicState), so it outlives the scene's sources.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/scene/component.hpp"

namespace game {

struct GameState;

// One looping music voice on an audio device, addressed like a source that holds one track.
struct MusicSource {
    eng::audio::AudioDevice* device = nullptr;
    eng::audio::ClipId clip = 0;

    void Play(float volume) const;  // from the beginning
    void Stop() const;
    void SetVolume(float volume) const;
};

class MusicPlayer {
public:
    // Makes the clip of a track id on its first play; 0 leaves that id without a source.
    using TrackLoader = std::function<eng::audio::ClipId(int32_t id)>;

    explicit MusicPlayer(GameState& state) : state_(state) {}
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The music object `owner` hands over its tracks, in id order, padded to `count` ids when it
    // can make the missing ones with `loadTrack`. Replaces the sources of an earlier owner.
    void TakeSources(const void* owner, eng::audio::AudioDevice* device, const std::vector<eng::audio::ClipId>& tracks,
                     TrackLoader loadTrack, int count);
    // Silences and forgets the sources if `owner` handed them over (the current id stays).
    void ReleaseSources(const void* owner);
    // The sources, one per id (clip 0 until made); empty while no music object is loaded.
    const std::vector<MusicSource>& Sources() const { return audioSource_; }

    // BGM_MAIN turns into BGM_LOYALMODE during the special slot mode. The track already playing
    // is restarted. An id without a source only becomes the current id.
    void PlayBGM(int32_t playID);
    void StopBGM();
    // Applies the state's bgmVolume to the current track.
    void ChangeVolume();
    // Starts FadeOutBGM on `host`, so the fade ends when that component goes.
    eng::SequenceHandle FadeOut(eng::Component& host);
    // 51 physics steps of a linear ramp from bgmVolume to practically 0; the track keeps playing.
    // The current track is looked up each step; with none, that step writes nothing.
    eng::Task<> FadeOutBGM();

private:
    // The source of `id` if it has a clip.
    const MusicSource* Source(int32_t id) const;
    // The same, first making the clip with loadTrack_ if that has not been tried.
    const MusicSource* LoadedSource(int32_t id);

    GameState& state_;
    std::vector<MusicSource> audioSource_;
    const void* owner_ = nullptr;  // compared only: which music object the sources came from
    TrackLoader loadTrack_;
    std::vector<bool> asked_;  // ids whose clip loadTrack_ has been asked for
};

}  // namespace game
