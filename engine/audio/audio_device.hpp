#pragma once
// The audio server: PCM clips, looping music voices and one-shot effect voices.
#include <cstdint>
#include <vector>

namespace eng::audio {

using ClipId = uint32_t;  // 0 = none

struct ClipData {  // mono, signed 16-bit
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual ClipId CreateClip(const ClipData& clip) = 0;
    // Music: one looping voice per clip; several can exist, the game keeps one audible.
    virtual void PlayLoop(ClipId clip, float volume) = 0;
    virtual void SetLoopVolume(ClipId clip, float volume) = 0;
    virtual void StopLoop(ClipId clip) = 0;
    virtual bool IsLoopPlaying(ClipId clip) const = 0;
    // Effects overlap: each call starts a new voice that ends by itself.
    virtual void PlayOneShot(ClipId clip, float volume, float pitch) = 0;
    virtual void Update() {}
};

}  // namespace eng::audio
