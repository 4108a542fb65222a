#include "app/showcase/clink_sound.hpp"

#include <algorithm>
#include <cmath>

namespace showcase {

eng::audio::ClipData MakeClink() {
    eng::audio::ClipData clip;
    const int rate = clip.sampleRate;
    const int length = rate * 3 / 10;
    // Inharmonic partials, each dying away at its own rate, is what makes metal sound like metal.
    const float partials[][3] = {{2793.0f, 0.5f, 14.0f}, {4187.0f, 0.3f, 20.0f}, {6315.0f, 0.2f, 28.0f}};
    clip.samples.resize(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float s = 0.0f;
        for (const auto& p : partials) s += p[1] * std::sin(6.2831853f * p[0] * t) * std::exp(-p[2] * t);
        float attack = std::min(1.0f, t * 2000.0f);
        clip.samples[static_cast<size_t>(i)] = static_cast<int16_t>(s * attack * 0.8f * 32767.0f);
    }
    return clip;
}

}  // namespace showcase
