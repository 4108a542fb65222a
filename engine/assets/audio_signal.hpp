#pragma once
// Mono float audio, the working form of the synthesiser: samples nominally in -1..1 until the
// final conversion to the 16-bit clips the audio device plays.
#include <cstddef>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace eng::assets {

struct Signal {
    int sampleRate = 44100;
    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
    size_t FramesFor(float seconds) const;
};

Signal Silence(float seconds, int sampleRate = 44100);

// Rounds to 16 bits; anything beyond full scale is clamped (the mixers keep it from happening).
audio::ClipData ToClip(const Signal& signal);
Signal FromClip(const audio::ClipData& clip);

}  // namespace eng::assets
