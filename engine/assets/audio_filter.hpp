#pragma once
// Resonant filters (RBJ biquads) to soften bright waves and shape noise into hits and rumbles.
#include "engine/assets/audio_signal.hpp"

namespace eng::assets {

enum class FilterKind { Lowpass, Highpass, Bandpass };

class Biquad {
public:
    Biquad() = default;
    Biquad(FilterKind kind, float cutoffHz, float q, int sampleRate);
    void Set(FilterKind kind, float cutoffHz, float q, int sampleRate);
    float Process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void Filter(Signal& signal, FilterKind kind, float cutoffHz, float q = 0.7071f);
// Cutoff glides exponentially from `startHz` to `endHz` across the signal (wah, whoosh).
void FilterSweep(Signal& signal, FilterKind kind, float startHz, float endHz, float q = 0.7071f);

}  // namespace eng::assets
