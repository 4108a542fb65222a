/*
 * Converts seconds to sample counts, and float samples to and from 16-bit clips, carrying the
 * sample rate along.
 */
#include "engine/assets/audio_signal.hpp"

#include <algorithm>
#include <cmath>

namespace eng::assets {

size_t Signal::FramesFor(float seconds) const {
    // Rounds to the nearest sample, and turns negative times into 0 before the unsigned cast.
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate)));
}

Signal Silence(float seconds, int sampleRate) {
    Signal s;
    s.sampleRate = sampleRate;
    // FramesFor reads the rate, so it has to be set first.
    s.samples.assign(s.FramesFor(seconds), 0.0f);
    return s;
}

audio::ClipData ToClip(const Signal& signal) {
    audio::ClipData clip;
    clip.sampleRate = signal.sampleRate;
    clip.samples.resize(signal.samples.size());
    for (size_t i = 0; i < signal.samples.size(); ++i) {
        float v = std::clamp(signal.samples[i], -1.0f, 1.0f);
        clip.samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return clip;
}

Signal FromClip(const audio::ClipData& clip) {
    Signal s;
    s.sampleRate = clip.sampleRate;
    s.samples.resize(clip.samples.size());
    // A stored -32768 comes out slightly below -1, and ToClip would clamp it to -32767.
    for (size_t i = 0; i < clip.samples.size(); ++i) s.samples[i] = static_cast<float>(clip.samples[i]) / 32767.0f;
    return s;
}

}  // namespace eng::assets
