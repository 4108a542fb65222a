#pragma once
// Struck objects (bells, coins, chimes, wood) as sums of decaying partials at inharmonic ratios:
// the metal-or-wood character comes from the ratios and how fast each partial dies.
#include <vector>

#include "engine/assets/audio_signal.hpp"

namespace eng::assets {

struct Partial {
    float ratio = 1.0f;     // frequency relative to the fundamental
    float gain = 1.0f;
    float halfLife = 0.2f;  // seconds for the partial to fall by half
};

// `seconds` long; a short attack ramp keeps the strike from clicking.
Signal ModalTone(float fundamentalHz, const std::vector<Partial>& partials, float seconds, int sampleRate = 44100,
                 float attackSeconds = 0.002f);

}  // namespace eng::assets
