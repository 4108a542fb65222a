/*
 * Generates waveforms one sample at a time from a phase that Next reads and then advances by
 * frequency over sample rate. The phase carries over between calls, so the pitch may change at
 * every sample without a jump in the wave. Tone and WhiteNoise fill whole signals by driving one
 * Oscillator through all frames.
 */
#include "engine/assets/oscillator.hpp"

#include <cmath>

namespace eng::assets {
namespace {

constexpr float kTwoPi = 6.28318531f;

// The PolyBLEP residual around a discontinuity at phase 0, for phase step `dt`.
float PolyBlep(float t, float dt) {
    // Just after the jump the residual climbs from -1 to 0 within one step; just before it, from 0
    // to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Xorshift would stay at zero forever from a zero seed, hence the 1. Subtracting the floor wraps a
// start phase of 1.25 to 0.25.
Oscillator::Oscillator(Wave wave, uint32_t noiseSeed, float startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase)), noise_(noiseSeed ? noiseSeed : 1u) {}

float Oscillator::Next(float frequencyHz, int sampleRate) {
    float dt = frequencyHz / static_cast<float>(sampleRate);
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Wave::Triangle:
            out = 1.0f - 4.0f * std::abs(phase_ - 0.5f);
            break;
        case Wave::Saw:
            out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
            break;
        case Wave::Square: {
            // The wave rises at phase 0 and falls at the pulse width, so the second correction is
            // measured from there and has the opposite sign.
            out = phase_ < pulseWidth_ ? 1.0f : -1.0f;
            out += PolyBlep(phase_, dt);
            float shifted = phase_ - pulseWidth_;
            if (shifted < 0.0f) shifted += 1.0f;
            out -= PolyBlep(shifted, dt);
            break;
        }
        case Wave::Noise:
            noise_ ^= noise_ << 13;
            noise_ ^= noise_ >> 17;
            noise_ ^= noise_ << 5;
            out = static_cast<float>(noise_) / 2147483648.0f - 1.0f;
            break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

Signal Tone(Wave wave, float startHz, float endHz, float seconds, int sampleRate, float amplitude) {
    Signal s = Silence(seconds, sampleRate);
    Oscillator osc(wave);
    size_t n = s.samples.size();
    float ratio = endHz / startHz;
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        float hz = startHz * std::pow(ratio, t);
        s.samples[i] = amplitude * osc.Next(hz, sampleRate);
    }
    return s;
}

Signal WhiteNoise(float seconds, uint32_t seed, int sampleRate, float amplitude) {
    Signal s = Silence(seconds, sampleRate);
    Oscillator osc(Wave::Noise, seed);
    for (float& v : s.samples) v = amplitude * osc.Next(0.0f, sampleRate);
    return s;
}

}  // namespace eng::assets
