/*
 * Turns an Instrument recipe and a pitch into samples. RenderNote runs a main, a layer and a noise
 * oscillator side by side, bends the pitch of the first two by the drop and the vibrato, and
 * shapes their sum with the envelope. Decay and filters then run over the finished buffer, so they
 * act on the mixed voice and not on single oscillators.
 */
#include "engine/assets/instrument.hpp"

#include <cmath>

#include "engine/assets/audio_filter.hpp"

namespace eng::assets {

float MidiToHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

Signal RenderNote(const Instrument& in, float frequencyHz, float gateSeconds, float velocity, int sampleRate) {
    Signal s = Silence(in.envelope.Length(gateSeconds), sampleRate);
    Oscillator main(in.wave);
    main.SetPulseWidth(in.pulseWidth);
    Oscillator layer(in.layerWave, 0x1234567u, 0.25f);
    // The seed follows the pitch, so notes differ in their noise while the same note renders
    // identically each time.
    Oscillator noise(Wave::Noise, 0xC0FFEEu ^ static_cast<uint32_t>(frequencyHz * 16.0f));
    float layerDetune = std::pow(2.0f, in.layerCents / 1200.0f) * in.layerRatio;
    float dt = 1.0f / static_cast<float>(sampleRate);
    float vibratoPhase = 0.0f;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        float hz = frequencyHz;
        // The exponent falls from 1 to 0: a ratio of 4 starts at four times the pitch and is at
        // twice the pitch halfway.
        if (in.pitchDropRatio != 1.0f && in.pitchDropSeconds > 0.0f && t < in.pitchDropSeconds)
            hz *= std::pow(in.pitchDropRatio, 1.0f - t / in.pitchDropSeconds);
        if (in.vibratoCents > 0.0f && t > in.vibratoDelaySeconds) {
            vibratoPhase += in.vibratoHz * dt;
            float depth = std::min(1.0f, (t - in.vibratoDelaySeconds) * 4.0f);  // eases in
            hz *= std::pow(2.0f, depth * in.vibratoCents * std::sin(6.2831853f * vibratoPhase) / 1200.0f);
        }
        float v = main.Next(hz, sampleRate);
        if (in.layerGain > 0.0f) v += in.layerGain * layer.Next(hz * layerDetune, sampleRate);
        if (in.noiseGain > 0.0f) v += in.noiseGain * noise.Next(0.0f, sampleRate);
        s.samples[i] = v * in.envelope.Level(t, gateSeconds) * in.gain * velocity;
    }
    if (in.decayHalfLife > 0.0f) ApplyDecay(s, in.decayHalfLife);
    if (in.lowpassHz > 0.0f) Filter(s, FilterKind::Lowpass, in.lowpassHz, in.filterQ);
    if (in.highpassHz > 0.0f) Filter(s, FilterKind::Highpass, in.highpassHz, in.filterQ);
    return s;
}

}  // namespace eng::assets
