#pragma once
// A playable voice: oscillators, noise, pitch drop, vibrato, filter and envelope in one recipe, so
// a tune can say "this part is a square-wave lead" once and play any note with it.
#include "engine/assets/audio_signal.hpp"
#include "engine/assets/envelope.hpp"
#include "engine/assets/oscillator.hpp"

namespace eng::assets {

struct Instrument {
    Wave wave = Wave::Sine;
    float pulseWidth = 0.5f;  // square waves only
    float gain = 0.5f;
    Adsr envelope;
    // A second oscillator, `layerRatio` times the note's pitch and detuned by `layerCents`.
    Wave layerWave = Wave::Sine;
    float layerGain = 0.0f;
    float layerRatio = 1.0f;
    float layerCents = 0.0f;
    float noiseGain = 0.0f;
    // The pitch starts `pitchDropRatio` times higher and falls to the note over `pitchDropSeconds`
    // (drums, zaps).
    float pitchDropRatio = 1.0f;
    float pitchDropSeconds = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelaySeconds = 0.0f;
    float lowpassHz = 0.0f;  // 0 = off
    float highpassHz = 0.0f;
    float filterQ = 0.7071f;
    // Extra exponential decay on top of the envelope (plucks and bells); 0 = none.
    float decayHalfLife = 0.0f;
};

// One note of `gateSeconds` plus the envelope's release, at `velocity` (0..1).
Signal RenderNote(const Instrument& instrument, float frequencyHz, float gateSeconds, float velocity = 1.0f,
                  int sampleRate = 44100);

// Equal temperament, A4 (69) = 440 Hz.
float MidiToHz(float midiNote);

}  // namespace eng::assets
