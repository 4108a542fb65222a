#pragma once
// Band-limited oscillators. Square and saw use PolyBLEP corrections so that high notes do not
// alias into the harsh fizz of naive waveforms.
#include <cstdint>

#include "engine/assets/audio_signal.hpp"

namespace eng::assets {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, uint32_t noiseSeed = 0x9E3779B9u, float startPhase = 0.0f);
    // One sample at `frequencyHz`, advancing the phase.
    float Next(float frequencyHz, int sampleRate);
    void SetPulseWidth(float width) { pulseWidth_ = width; }

private:
    Wave wave_;
    float phase_;  // 0..1
    float pulseWidth_ = 0.5f;
    uint32_t noise_;
};

// A tone that glides exponentially from `startHz` to `endHz` over its length (equal for a steady
// tone). No envelope: shape it with the envelope functions.
Signal Tone(Wave wave, float startHz, float endHz, float seconds, int sampleRate = 44100, float amplitude = 1.0f);
// White noise, reproducible from its seed.
Signal WhiteNoise(float seconds, uint32_t seed = 1, int sampleRate = 44100, float amplitude = 1.0f);

}  // namespace eng::assets
