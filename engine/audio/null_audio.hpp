#pragma once
// The audio device of headless runs and of machines without sound: plays nothing, remembers
// everything, so tests can check what the game would have let a player hear.
#include <cstddef>
#include <map>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace eng::audio {

class NullAudio : public AudioDevice {
public:
    struct OneShot {
        ClipId clip = 0;
        float volume = 0.0f;
        float pitch = 1.0f;
    };

    ClipId CreateClip(const ClipData& clip) override;
    void PlayLoop(ClipId clip, float volume) override;
    void SetLoopVolume(ClipId clip, float volume) override;
    void StopLoop(ClipId clip) override;
    bool IsLoopPlaying(ClipId clip) const override;
    void PlayOneShot(ClipId clip, float volume, float pitch) override;

    // Every one-shot started so far, oldest first.
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    void ClearOneShots() { oneShots_.clear(); }
    // The loop's volume, whether playing or stopped; 0 for a loop never started.
    float LoopVolume(ClipId clip) const;
    std::vector<ClipId> PlayingLoops() const;
    // Length in samples of a created clip, 0 for an unknown id.
    size_t ClipLength(ClipId clip) const;
    int ClipCount() const { return static_cast<int>(clipLengths_.size()); }

private:
    struct Loop {
        float volume = 0.0f;
        bool playing = false;
    };
    bool Known(ClipId clip) const { return clip != 0 && clip <= clipLengths_.size(); }

    std::vector<size_t> clipLengths_;
    std::map<ClipId, Loop> loops_;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng::audio
