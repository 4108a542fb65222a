/*
 * Multiplies a signal in place by a gain that changes over time: a gated envelope, a half-life
 * decay or linear ramps at the ends. Times in seconds become samples through the signal's own
 * rate.
 */
#include "engine/assets/envelope.hpp"

#include <algorithm>
#include <cmath>

namespace eng::assets {

float Adsr::Level(float t, float gate) const {
    auto held = [this](float u) {
        if (u < 0.0f) return 0.0f;
        // A zero attack or decay fails its test, so neither division is by zero.
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    // Release starts from the level reached, so a gate of 0.05 in an attack of 0.1 falls from 0.5
    // without a jump.
    float atRelease = held(gate);
    if (release <= 0.0f) return 0.0f;
    float u = (t - gate) / release;
    // Halfway through the release a quarter of that level is left.
    return u >= 1.0f ? 0.0f : atRelease * (1.0f - u) * (1.0f - u);
}

void ApplyEnvelope(Signal& signal, const Adsr& envelope, float gateSeconds) {
    float dt = 1.0f / static_cast<float>(signal.sampleRate);
    for (size_t i = 0; i < signal.samples.size(); ++i) signal.samples[i] *= envelope.Level(static_cast<float>(i) * dt, gateSeconds);
}

void ApplyDecay(Signal& signal, float halfLifeSeconds) {
    float perSample = std::pow(0.5f, 1.0f / (std::max(halfLifeSeconds, 1e-4f) * static_cast<float>(signal.sampleRate)));
    float level = 1.0f;
    for (float& v : signal.samples) {
        v *= level;
        level *= perSample;
    }
}

void FadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds) {
    size_t n = signal.samples.size();
    size_t in = std::min(n, signal.FramesFor(fadeInSeconds));
    size_t out = std::min(n, signal.FramesFor(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i) signal.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end, making the last sample zero.
    for (size_t i = 0; i < out; ++i) signal.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace eng::assets
