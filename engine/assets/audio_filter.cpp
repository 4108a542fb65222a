/*
 * Runs mono samples through a second-order recursive filter. Set turns a cutoff and q into
 * coefficients already divided by a0, and Process applies them one sample at a time to the current
 * input and the last two inputs and outputs. Set leaves that history alone, so FilterSweep can
 * retune one Biquad in mid-signal without restarting it.
 */
#include "engine/assets/audio_filter.hpp"

#include <algorithm>
#include <cmath>

namespace eng::assets {

Biquad::Biquad(FilterKind kind, float cutoffHz, float q, int sampleRate) { Set(kind, cutoffHz, q, sampleRate); }

void Biquad::Set(FilterKind kind, float cutoffHz, float q, int sampleRate) {
    float nyquist = 0.5f * static_cast<float>(sampleRate);
    // Stays clear of half the sample rate: at 44100 Hz, a cutoff above 20947.5 Hz is pulled down
    // to that.
    float f = std::clamp(cutoffHz, 10.0f, nyquist * 0.95f);
    float w0 = 6.28318531f * f / static_cast<float>(sampleRate);
    float cw = std::cos(w0), alpha = std::sin(w0) / (2.0f * std::max(q, 0.05f));
    float a0 = 1.0f + alpha;
    switch (kind) {
        case FilterKind::Lowpass:
            b0_ = (1.0f - cw) * 0.5f, b1_ = 1.0f - cw, b2_ = (1.0f - cw) * 0.5f;
            break;
        case FilterKind::Highpass:
            b0_ = (1.0f + cw) * 0.5f, b1_ = -(1.0f + cw), b2_ = (1.0f + cw) * 0.5f;
            break;
        case FilterKind::Bandpass:  // 0 dB peak gain
            b0_ = alpha, b1_ = 0.0f, b2_ = -alpha;
            break;
    }
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slots take their values before the newer ones are overwritten.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

void Filter(Signal& signal, FilterKind kind, float cutoffHz, float q) {
    Biquad f(kind, cutoffHz, q, signal.sampleRate);
    for (float& v : signal.samples) v = f.Process(v);
}

void FilterSweep(Signal& signal, FilterKind kind, float startHz, float endHz, float q) {
    Biquad f(kind, startHz, q, signal.sampleRate);
    size_t n = signal.samples.size();
    const size_t block = 32;  // coefficient updates this often are inaudible and cheap
    for (size_t i = 0; i < n; ++i) {
        if (i % block == 0) {
            float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            // Equal times give equal ratios: from 200 to 3200 Hz the midpoint is 800 Hz. Both ends
            // must be above zero.
            f.Set(kind, startHz * std::pow(endHz / startHz, t), q, signal.sampleRate);
        }
        signal.samples[i] = f.Process(signal.samples[i]);
    }
}

}  // namespace eng::assets
