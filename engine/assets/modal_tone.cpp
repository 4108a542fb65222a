#include "engine/assets/modal_tone.hpp"

#include <cmath>

namespace eng::assets {

Signal ModalTone(float fundamentalHz, const std::vector<Partial>& partials, float seconds, int sampleRate, float attackSeconds) {
    Signal s = Silence(seconds, sampleRate);
    float nyquist = 0.5f * static_cast<float>(sampleRate);
    size_t attack = s.FramesFor(attackSeconds);
    for (const Partial& p : partials) {
        float hz = fundamentalHz * p.ratio;
        if (hz >= nyquist * 0.9f) continue;
        // Rotating phasor with a per-sample decay: one complex multiply per sample, no sin calls.
        double w = 6.283185307179586 * hz / sampleRate;
        double decay = std::pow(0.5, 1.0 / (std::max(p.halfLife, 1e-4f) * sampleRate));
        double cr = std::cos(w) * decay, ci = std::sin(w) * decay;
        double re = p.gain, im = 0.0;  // output is the imaginary part: a sine from zero
        for (size_t i = 0; i < s.samples.size(); ++i) {
            s.samples[i] += static_cast<float>(im);
            double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
        }
    }
    for (size_t i = 0; i < attack && i < s.samples.size(); ++i) s.samples[i] *= static_cast<float>(i) / static_cast<float>(attack);
    return s;
}

}  // namespace eng::assets
