#pragma once
// Loudness shapes over time. Every generated sound goes through one of these so that it starts and
// ends at silence: a sound that starts or stops mid-wave clicks.
#include "engine/assets/audio_signal.hpp"

namespace eng::assets {

struct Adsr {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full to sustain
    float sustain = 0.7f;   // level while held
    float release = 0.1f;   // seconds to silence after the gate closes

    // Level at `t` seconds for a note held `gate` seconds.
    float Level(float t, float gate) const;
    float Length(float gate) const { return gate + release; }
};

void ApplyEnvelope(Signal& signal, const Adsr& envelope, float gateSeconds);
// Exponential decay that halves every `halfLife` seconds (bells, plucks, hits).
void ApplyDecay(Signal& signal, float halfLifeSeconds);
// Short linear ramps at both ends.
void FadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds);

}  // namespace eng::assets
