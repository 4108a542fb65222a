#include "engine/assets/audio_mix.hpp"

#include <algorithm>
#include <cmath>

namespace eng::assets {

void MixInto(Signal& dst, const Signal& src, size_t atFrame, float gain) {
    if (dst.samples.size() < atFrame + src.samples.size()) dst.samples.resize(atFrame + src.samples.size(), 0.0f);
    for (size_t i = 0; i < src.samples.size(); ++i) dst.samples[atFrame + i] += src.samples[i] * gain;
}

void MixIntoLooped(Signal& dst, const Signal& src, size_t atFrame, float gain) {
    size_t n = dst.samples.size();
    if (n == 0) return;
    size_t at = atFrame % n;
    for (size_t i = 0; i < src.samples.size(); ++i) {
        dst.samples[at] += src.samples[i] * gain;
        if (++at == n) at = 0;
    }
}

Signal Concat(const Signal& a, const Signal& b, float overlapSeconds) {
    Signal out = a;
    size_t overlap = std::min(a.samples.size(), a.FramesFor(overlapSeconds));
    MixInto(out, b, a.samples.size() - overlap);
    return out;
}

void Scale(Signal& signal, float gain) {
    for (float& v : signal.samples) v *= gain;
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float v : signal.samples) peak = std::max(peak, std::abs(v));
    return peak;
}

void NormalizePeak(Signal& signal, float peak) {
    float current = Peak(signal);
    if (current > 1e-9f) Scale(signal, peak / current);
}

void SoftClip(Signal& signal, float drive) {
    // tanh(drive * v) / drive leaves quiet samples as they are and can never pass 1 / drive.
    float d = std::max(drive, 1.0f);
    for (float& v : signal.samples) v = std::tanh(v * d) / d;
}

void Echo(Signal& signal, float delaySeconds, float feedback, float wet, bool looped) {
    size_t delay = std::max<size_t>(1, signal.FramesFor(delaySeconds));
    size_t n = signal.samples.size();
    if (n == 0) return;
    std::vector<float> line(delay, 0.0f);
    std::vector<float> out(n);
    // A looped echo runs over the loop twice; the second pass sees the tail of the first, so the
    // repeats already ringing at the loop point carry straight on.
    int passes = looped ? 2 : 1;
    size_t pos = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float delayed = line[pos];
            line[pos] = signal.samples[i] + delayed * feedback;
            if (++pos == delay) pos = 0;
            out[i] = signal.samples[i] + delayed * wet;
        }
    }
    signal.samples = std::move(out);
}

}  // namespace eng::assets
