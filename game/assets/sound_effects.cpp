// The effects: short, bright and round-edged. Every one ends in FinishEffect, which removes DC,
// fades both ends and sets its loudness, so none clicks or clips however it was built.
#include <cmath>

#include "engine/assets/audio_filter.hpp"
#include "engine/assets/audio_mix.hpp"
#include "engine/assets/envelope.hpp"
#include "engine/assets/instrument.hpp"
#include "engine/assets/modal_tone.hpp"
#include "engine/assets/oscillator.hpp"
#include "game/assets/sound_catalog.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

constexpr int kRate = 44100;

// Turns a time into a sample offset for MixInto, rounded to the nearest sample: 0.07 s gives 3087.
size_t At(float seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// The first normalisation brings every mix to the same level, so SoftClip bends each one equally
// however loud its layers added up. Clipping changes the peak, so the second one sets the level
// asked for. Gains inside the builders therefore matter only relative to each other.
eng::audio::ClipData FinishEffect(Signal s, float peak) {
    Filter(s, FilterKind::Highpass, 35.0f);
    FadeEdges(s, 0.002f, 0.02f);
    NormalizePeak(s, 1.0f);
    SoftClip(s, 1.1f);
    NormalizePeak(s, peak);
    FadeEdges(s, 0.001f, 0.005f);
    return ToClip(s);
}

// Small metal: coins, chimes.
Signal Clink(float hz, float seconds, float brightness = 1.0f) {
    // Each triple is a frequency ratio, a level and a half-life. The uneven ratios make it
    // metallic, and higher partials die sooner. Brightness scales all but the fundamental: at 0.6
    // the second partial falls from 0.6 to 0.36.
    return ModalTone(hz, {{1.0f, 1.0f, 0.06f}, {1.51f, 0.6f * brightness, 0.045f}, {2.26f, 0.45f * brightness, 0.03f},
                          {3.17f, 0.3f * brightness, 0.02f}, {4.3f, 0.15f * brightness, 0.012f}},
                     seconds, kRate, 0.001f);
}

// A tuned bell: the hum, the strike tone and the bright upper partials of a small bell.
Signal Bell(float hz, float seconds, float halfLife = 0.25f) {
    // One half-life drives all partials, so the tone darkens as it rings. With 0.25 s the
    // fundamental halves every 0.25 s and the top partial every 0.05 s.
    return ModalTone(hz, {{1.0f, 1.0f, halfLife}, {2.0f, 0.55f, halfLife * 0.7f}, {2.76f, 0.35f, halfLife * 0.45f},
                          {4.07f, 0.2f, halfLife * 0.3f}, {5.4f, 0.12f, halfLife * 0.2f}},
                     seconds, kRate, 0.002f);
}

// Wood and plastic: a dull knock.
Signal Knock(float hz, float seconds) {
    Signal s = ModalTone(hz, {{1.0f, 1.0f, 0.025f}, {2.3f, 0.5f, 0.012f}, {3.9f, 0.25f, 0.006f}}, seconds, kRate, 0.0008f);
    // A 12 ms noise burst supplies the moment of contact that the decaying tones lack. Its band
    // sits at three times the pitch, so it follows the size of the object, and the fixed seed
    // makes every run identical.
    Signal click = WhiteNoise(0.012f, 7, kRate, 0.4f);
    Filter(click, FilterKind::Bandpass, hz * 3.0f, 1.2f);
    ApplyDecay(click, 0.003f);
    MixInto(s, click, 0);
    return s;
}

// Hold and release are fractions of the length that add up to it: 0.1 s is held for 0.055 s and
// released over 0.045 s. Equal start and end pitches give a steady note. A sine has no overtones
// to tame, so it skips the lowpass.
Signal Blip(Wave wave, float startHz, float endHz, float seconds, float gain = 1.0f) {
    Signal s = Tone(wave, startHz, endHz, seconds, kRate, gain);
    Adsr env{0.004f, seconds * 0.4f, 0.5f, seconds * 0.45f};
    ApplyEnvelope(s, env, seconds * 0.55f);
    if (wave != Wave::Sine) Filter(s, FilterKind::Lowpass, 5000.0f);
    return s;
}

// Noise through a moving bandpass, where a higher q gives a narrower, more pitched sweep. Attack
// and decay fill the 0.65 hold exactly, and the release takes the remaining 0.35.
Signal Whoosh(float startHz, float endHz, float seconds, float q = 1.5f, uint32_t seed = 3) {
    Signal s = WhiteNoise(seconds, seed, kRate, 1.0f);
    FilterSweep(s, FilterKind::Bandpass, startHz, endHz, q);
    Adsr env{seconds * 0.35f, seconds * 0.3f, 0.5f, seconds * 0.35f};
    ApplyEnvelope(s, env, seconds * 0.65f);
    return s;
}

// The quick pitch drop gives the hit its weight. Sustain is zero and the decay spans the held
// time, so the note dies away by itself instead of stopping at the release.
Signal Thud(float hz, float seconds) {
    Instrument kick;
    kick.wave = Wave::Sine;
    kick.gain = 1.0f;
    kick.envelope = {0.001f, seconds * 0.8f, 0.0f, seconds * 0.2f};
    kick.pitchDropRatio = 2.5f;
    kick.pitchDropSeconds = 0.05f;
    return RenderNote(kick, hz, seconds * 0.8f, 1.0f, kRate);
}

// Notes of a quick arpeggio, each a bell or a soft square, `gap` seconds apart.
Signal Arpeggio(const std::vector<float>& midi, float gap, float noteSeconds, bool bell, float gain = 1.0f) {
    // Leaves one gap of room after the last note. For two notes with a 0.07 s gap and 0.45 s
    // length, the last ends at 0.52 s in a 0.59 s buffer.
    Signal out = Silence(gap * static_cast<float>(midi.size()) + noteSeconds, kRate);
    Instrument lead;
    lead.wave = Wave::Square;
    lead.pulseWidth = 0.25f;
    lead.gain = 0.6f;
    lead.envelope = {0.003f, 0.08f, 0.55f, 0.12f};
    lead.lowpassHz = 4500.0f;
    lead.layerWave = Wave::Triangle;
    lead.layerGain = 0.5f;
    lead.layerRatio = 2.0f;
    for (size_t i = 0; i < midi.size(); ++i) {
        // A bell rings for the whole note length, while the square is held for 0.6 of it to leave
        // time for its release. Notes longer than the gap overlap and add up, which FinishEffect
        // evens out later.
        Signal note = bell ? Bell(MidiToHz(midi[i]), noteSeconds, noteSeconds * 0.3f)
                           : RenderNote(lead, MidiToHz(midi[i]), noteSeconds * 0.6f, 1.0f, kRate);
        MixInto(out, note, At(gap * static_cast<float>(i)), gain);
    }
    return out;
}

// Only the hiss above 6 kHz is kept, so it adds sparkle without covering the notes it is mixed
// under.
Signal Shimmer(float seconds, float gain) {
    Signal s = WhiteNoise(seconds, 11, kRate, gain);
    Filter(s, FilterKind::Highpass, 6000.0f);
    Adsr env{0.01f, seconds * 0.3f, 0.4f, seconds * 0.6f};
    ApplyEnvelope(s, env, seconds * 0.4f);
    return s;
}

Signal Checker() {
    // Two quick bright chimes, like a lamp switching on.
    Signal s = Arpeggio({88, 95}, 0.07f, 0.45f, true);
    MixInto(s, Shimmer(0.3f, 0.15f), 0);
    return s;
}

Signal CardTurn() {
    Signal s = Whoosh(1200.0f, 5000.0f, 0.09f, 1.2f);
    // Scaled before the knock goes in, so only the whoosh gets quieter. The knock lands at 0.06 s,
    // inside the 0.09 s sweep, as the card meeting the table.
    Scale(s, 0.6f);
    MixInto(s, Knock(1800.0f, 0.05f), At(0.06f), 0.5f);
    return s;
}

Signal WinCoin() {
    Signal s = Arpeggio({72, 76, 79, 84, 88}, 0.07f, 0.5f, false);
    // These bells double the first four lead notes an octave higher. Starting 0.05 s late with the
    // same 0.07 s gap, each one sounds 0.02 s before the next lead note.
    MixInto(s, Arpeggio({84, 88, 91, 96}, 0.07f, 0.5f, true), At(0.05f), 0.5f);
    MixInto(s, Shimmer(0.7f, 0.12f), At(0.2f));
    return s;
}

Signal SlotStart() {
    Signal s = Blip(Wave::Square, 520.0f, 1040.0f, 0.09f, 0.6f);
    MixInto(s, Blip(Wave::Square, 780.0f, 1560.0f, 0.12f, 0.6f), At(0.1f));
    MixInto(s, Blip(Wave::Triangle, 1040.0f, 2080.0f, 0.18f, 0.8f), At(0.2f));
    return s;
}

Signal WinPayout() {
    // Heard on every second coin paid, so short and soft-edged.
    Signal s = Clink(2350.0f, 0.22f, 0.8f);
    MixInto(s, Clink(3120.0f, 0.18f, 0.6f), At(0.035f), 0.6f);
    // Applied after mixing so that it softens both clinks. The top partial of the 3120 Hz one lies
    // near 13.4 kHz, well above the cut.
    Filter(s, FilterKind::Lowpass, 9000.0f);
    return s;
}

// Layers follow the event: the thud of the landing, the coin's clink 0.02 s later, then a soft
// bell at 0.09 s as the reward.
Signal WinHole() {
    Signal s = Thud(110.0f, 0.18f);
    Scale(s, 0.7f);
    MixInto(s, Clink(1980.0f, 0.35f), At(0.02f), 0.8f);
    MixInto(s, Bell(MidiToHz(91), 0.5f, 0.12f), At(0.09f), 0.5f);
    return s;
}

// The second knock is higher and weaker, like a settling bounce, and the two bells wait until both
// have been struck.
Signal BingoPocketIn() {
    Signal s = Knock(420.0f, 0.12f);
    MixInto(s, Knock(520.0f, 0.1f), At(0.07f), 0.6f);
    MixInto(s, Arpeggio({79, 84}, 0.09f, 0.5f, true), At(0.12f), 0.7f);
    return s;
}

Signal BingoLine() {
    // Fanfare: a brassy rising call and a held major chord.
    Instrument brass;
    brass.wave = Wave::Saw;
    brass.gain = 0.5f;
    brass.envelope = {0.02f, 0.15f, 0.75f, 0.3f};
    brass.layerWave = Wave::Saw;
    brass.layerGain = 0.6f;
    brass.layerCents = 9.0f;
    brass.lowpassHz = 2800.0f;
    // The delay exceeds the 0.1 s hold of the call notes, so the vibrato is heard mainly on the
    // 0.9 s chord.
    brass.vibratoHz = 5.5f;
    brass.vibratoCents = 12.0f;
    brass.vibratoDelaySeconds = 0.25f;
    // Long enough for every layer: the chord starts at 0.38 s, is held 0.9 s and released over 0.3
    // s, ending at 1.58 s.
    Signal s = Silence(1.9f, kRate);
    const float call[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) MixInto(s, RenderNote(brass, MidiToHz(call[i]), 0.1f, 0.9f, kRate), At(0.12f * static_cast<float>(i)));
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) MixInto(s, RenderNote(brass, MidiToHz(m), 0.9f, 0.8f, kRate), At(0.38f), 0.7f);
    MixInto(s, Arpeggio({96, 100, 103, 108}, 0.06f, 0.6f, true), At(0.38f), 0.35f);
    MixInto(s, Shimmer(1.2f, 0.1f), At(0.38f));
    return s;
}

Signal FallBall() {
    Signal s = Tone(Wave::Triangle, 1400.0f, 260.0f, 0.55f, kRate, 0.7f);
    Adsr env{0.01f, 0.2f, 0.8f, 0.2f};
    ApplyEnvelope(s, env, 0.35f);
    // The impact comes at 0.5 s, while the falling glide is fading out towards its end at 0.55 s,
    // so no silence separates fall and landing.
    MixInto(s, Thud(90.0f, 0.3f), At(0.5f), 0.9f);
    MixInto(s, Knock(300.0f, 0.1f), At(0.5f), 0.5f);
    return s;
}

// A steady short beep that hands over to a higher bell 0.01 s before it ends.
Signal JpcPiron() {
    Signal s = Blip(Wave::Sine, MidiToHz(83), MidiToHz(83), 0.07f, 0.8f);
    MixInto(s, Bell(MidiToHz(88), 0.3f, 0.08f), At(0.06f), 0.8f);
    return s;
}

Signal JpcFinish() {
    Signal s = Arpeggio({88, 84, 79}, 0.08f, 0.35f, true, 0.8f);
    // The falling bells start at 0, 0.08 and 0.16 s, so the thud takes the place of a fourth note
    // in the same rhythm.
    MixInto(s, Thud(95.0f, 0.25f), At(0.24f), 0.9f);
    return s;
}

Signal Thunder() {
    const float seconds = 2.8f;
    // The crack: bright noise that dies fast.
    Signal crack = WhiteNoise(0.5f, 21, kRate, 1.0f);
    FilterSweep(crack, FilterKind::Lowpass, 9000.0f, 800.0f, 0.8f);
    ApplyDecay(crack, 0.06f);
    // The rumble: dark noise, swelling and rolling in a few slow surges.
    Signal rumble = WhiteNoise(seconds, 22, kRate, 1.0f);
    Filter(rumble, FilterKind::Lowpass, 220.0f, 0.9f);
    Filter(rumble, FilterKind::Lowpass, 320.0f);
    for (size_t i = 0; i < rumble.samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises in a line over 0.12 s, then decays. The product peaks at about 0.86 and has sunk
        // to about 0.03 by the end at 2.8 s.
        float swell = std::min(1.0f, t / 0.12f) * std::exp(-t * 1.3f);
        // Moves between 0.3 and 1, so the rumble never drops out. The inner sine speeds up and
        // slows down the outer one, which keeps the surges from sounding regular.
        float roll = 0.65f + 0.35f * std::sin(t * 7.0f + std::sin(t * 2.3f) * 2.0f);
        // The factor 5 makes up for the level lost in the two lowpass filters and so sets the
        // rumble against the crack and thud, not the final loudness.
        rumble.samples[i] *= swell * roll * 5.0f;
    }
    Signal s = rumble;
    MixInto(s, crack, 0, 0.8f);
    MixInto(s, Thud(55.0f, 0.6f), 0, 0.8f);
    return s;
}

// A major triad struck at once. The root has the highest gain and longest half-life, so it remains
// as the others fade, and the clink marks the strike.
Signal JpcHit() {
    Signal s = Bell(MidiToHz(84), 1.1f, 0.35f);
    MixInto(s, Bell(MidiToHz(88), 1.1f, 0.3f), 0, 0.7f);
    MixInto(s, Bell(MidiToHz(91), 1.1f, 0.3f), 0, 0.6f);
    MixInto(s, Clink(2600.0f, 0.3f), 0, 0.6f);
    MixInto(s, Shimmer(0.9f, 0.15f), At(0.02f));
    return s;
}

Signal JpcStart() {
    Signal s = Whoosh(300.0f, 4000.0f, 0.7f, 2.0f);
    Signal rise = Tone(Wave::Triangle, 220.0f, 880.0f, 0.7f, kRate, 0.5f);
    Adsr env{0.3f, 0.2f, 0.8f, 0.2f};
    ApplyEnvelope(rise, env, 0.5f);
    MixInto(s, rise, 0);
    // Enters at 0.65 s from 880 Hz, the pitch the rising tone is reaching as it fades, so it
    // carries the climb on for another octave.
    MixInto(s, Blip(Wave::Square, 880.0f, 1760.0f, 0.15f, 0.5f), At(0.65f));
    return s;
}

// Both layers last 0.3 s and start together, so noise and tone are heard as one upward gesture.
Signal CardOpen() {
    Signal s = Whoosh(800.0f, 3500.0f, 0.3f, 1.4f);
    MixInto(s, Blip(Wave::Triangle, 500.0f, 1000.0f, 0.3f, 0.6f), 0);
    return s;
}

Signal CardOpened() {
    Signal s = Arpeggio({79, 84}, 0.1f, 0.55f, false, 0.8f);
    // Bells an octave above the square notes with the same 0.1 s gap, so each pair is struck
    // together. The shimmer joins on the second pair.
    MixInto(s, Arpeggio({91, 96}, 0.1f, 0.6f, true), 0, 0.5f);
    MixInto(s, Shimmer(0.6f, 0.12f), At(0.1f));
    return s;
}

// Two steady notes a fifth apart, the second starting just before the first ends. The quiet bell
// doubles the second one an octave up, so the step lands on the higher note.
Signal StepUp() {
    Signal s = Blip(Wave::Triangle, MidiToHz(79), MidiToHz(79), 0.08f, 0.9f);
    MixInto(s, Blip(Wave::Triangle, MidiToHz(86), MidiToHz(86), 0.14f, 0.9f), At(0.07f));
    MixInto(s, Bell(MidiToHz(98), 0.3f, 0.08f), At(0.07f), 0.3f);
    return s;
}

Signal CoinInsert() {
    // The coin's edge catching the slot, then a short slide.
    Signal s = Clink(2800.0f, 0.16f, 0.7f);
    // The slide is filtered and shaped before mixing, so the clink keeps its full brightness.
    Signal slide = WhiteNoise(0.09f, 5, kRate, 0.25f);
    Filter(slide, FilterKind::Bandpass, 3500.0f, 2.0f);
    Adsr env{0.01f, 0.04f, 0.3f, 0.04f};
    ApplyEnvelope(slide, env, 0.05f);
    MixInto(s, slide, At(0.02f));
    return s;
}

// The same interval as the bells in Checker, but with only 0.06 s between them and no shimmer,
// which keeps it lighter.
Signal SmartWin() {
    Signal s = Bell(MidiToHz(88), 0.6f, 0.18f);
    MixInto(s, Bell(MidiToHz(95), 0.55f, 0.15f), At(0.06f), 0.7f);
    return s;
}

// The knock carries the contact. The bell follows 0.03 s later with a short half-life, so it only
// tints the sound.
Signal SmartPocket() {
    Signal s = Knock(640.0f, 0.1f);
    MixInto(s, Bell(MidiToHz(84), 0.3f, 0.07f), At(0.03f), 0.5f);
    return s;
}

Signal SmartBall() {
    // A spring: a quick wobbling upward sweep.
    Signal s = Silence(0.4f, kRate);
    // Called sample by sample because the pitch both climbs and wobbles. One oscillator serves the
    // whole loop so that its phase runs on; a new one for each sample would restart the wave.
    Oscillator osc(Wave::Triangle);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Climbs two octaves in 0.3 s, then stays there: 180 Hz at the start, 360 at 0.15 s, 720
        // from 0.3 s. The last factor swings the pitch by 8 percent, 28 times a second.
        float hz = 180.0f * std::pow(4.0f, std::min(1.0f, t / 0.3f)) * (1.0f + 0.08f * std::sin(t * 2.0f * 3.14159f * 28.0f));
        s.samples[i] = osc.Next(hz, kRate) * std::exp(-t * 6.0f);
    }
    // At 0.4 s the decay still leaves about 9 percent of the level, so the end is faded here
    // before the whoosh is added.
    FadeEdges(s, 0.003f, 0.05f);
    MixInto(s, Whoosh(600.0f, 2500.0f, 0.25f, 1.2f), 0, 0.4f);
    return s;
}

}  // namespace

// Pairs each builder with its peak, from 0.55 for the frequent payout to 0.85 for Thunder, which
// makes this the place to balance effects against each other. Builders work on local signals and
// fixed seeds, so Prewarm can run them side by side and repeated calls sound the same.
eng::audio::ClipData SynthesizeEffect(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Checker: return FinishEffect(Checker(), 0.7f);
        case SoundEffect::CardTurn: return FinishEffect(CardTurn(), 0.55f);
        case SoundEffect::WinCoin: return FinishEffect(WinCoin(), 0.75f);
        case SoundEffect::SlotStart: return FinishEffect(SlotStart(), 0.6f);
        case SoundEffect::Win: return FinishEffect(WinPayout(), 0.55f);
        case SoundEffect::WinHole: return FinishEffect(WinHole(), 0.7f);
        case SoundEffect::BingoPocketIn: return FinishEffect(BingoPocketIn(), 0.7f);
        case SoundEffect::BingoLine: return FinishEffect(BingoLine(), 0.8f);
        case SoundEffect::FallBall: return FinishEffect(FallBall(), 0.7f);
        case SoundEffect::JpcPiron: return FinishEffect(JpcPiron(), 0.6f);
        case SoundEffect::JpcFinish: return FinishEffect(JpcFinish(), 0.7f);
        case SoundEffect::Thunder: return FinishEffect(Thunder(), 0.85f);
        case SoundEffect::JpcHit: return FinishEffect(JpcHit(), 0.8f);
        case SoundEffect::JpcStart: return FinishEffect(JpcStart(), 0.7f);
        case SoundEffect::CardOpen: return FinishEffect(CardOpen(), 0.6f);
        case SoundEffect::CardOpened: return FinishEffect(CardOpened(), 0.75f);
        case SoundEffect::StepUp: return FinishEffect(StepUp(), 0.6f);
        case SoundEffect::CoinInsert: return FinishEffect(CoinInsert(), 0.55f);
        case SoundEffect::SmartWin: return FinishEffect(SmartWin(), 0.7f);
        case SoundEffect::SmartPocket: return FinishEffect(SmartPocket(), 0.6f);
        case SoundEffect::SmartBall: return FinishEffect(SmartBall(), 0.6f);
    }
    // Reached only by a value outside the enum; the caller gets an empty clip, which SoundCatalog
    // would keep like any other.
    return eng::audio::ClipData{};
}

}  // namespace game::assets
