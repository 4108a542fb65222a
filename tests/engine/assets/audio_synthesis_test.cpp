/*
 * Checks the sound synthesis by measuring what it produces: pitch by counting zero crossings,
 * loudness by RMS and peak, and timing by looking at chosen samples. The tests climb from single
 * waves, envelopes and filters through mixing and echo to a whole rendered song. Looped sounds get
 * extra attention, because whatever rings past the end must reappear at the start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/audio_filter.hpp"
#include "engine/assets/audio_mix.hpp"
#include "engine/assets/envelope.hpp"
#include "engine/assets/modal_tone.hpp"
#include "engine/assets/oscillator.hpp"
#include "engine/assets/sequencer.hpp"

namespace eng::assets {
namespace {

// Counts the steps from below zero to zero or above, one per cycle of a simple wave, so over one
// second the count is the frequency in Hz.
int RisingZeroCrossings(const Signal& s) {
    int n = 0;
    for (size_t i = 1; i < s.samples.size(); ++i) n += (s.samples[i - 1] < 0.0f && s.samples[i] >= 0.0f);
    return n;
}

// Starting at from leaves out a filter's settling time. The sum is kept in double so that many
// small squares are not lost, and the max avoids dividing by zero for an empty signal.
float Rms(const Signal& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.samples.size(); ++i) sum += double(s.samples[i]) * s.samples[i];
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.samples.size() - from)));
}

TEST(Oscillator, EveryPeriodicWavePlaysItsPitchWithinFullScale) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        Signal s = Tone(w, 441.0f, 441.0f, 1.0f);
        EXPECT_NEAR(441, RisingZeroCrossings(s), 2) << static_cast<int>(w);
        EXPECT_LE(Peak(s), 1.1f) << static_cast<int>(w);
        EXPECT_GT(Rms(s), 0.4f) << static_cast<int>(w);
    }
    Signal noise = WhiteNoise(0.5f, 9);
    EXPECT_GT(RisingZeroCrossings(noise), 2000);
    EXPECT_EQ(WhiteNoise(0.1f, 9).samples, WhiteNoise(0.1f, 9).samples);  // reproducible
}

TEST(Oscillator, GlideCoversTheRangeBetweenItsEnds) {
    Signal up = Tone(Wave::Sine, 200.0f, 800.0f, 1.0f);
    // An exponential glide from 200 to 800 Hz averages (800 - 200) / ln 4 = 433 Hz.
    EXPECT_NEAR(433, RisingZeroCrossings(up), 6);
}

TEST(Envelope, AdsrPassesThroughItsStages) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. With the gate closing at 1.0, t
    // = 1.1 is halfway through the release: the remaining half is squared, so 0.5 * 0.25 = 0.125.
    // With a gate of 0.05 the release starts from the 0.5 reached during the attack, and gives
    // 0.125 at t = 0.15.
    Adsr e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, gate, level;
    };
    for (Case c : std::vector<Case>{{0.0f, 1.0f, 0.0f}, {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f}, {0.15f, 1.0f, 0.75f},
                                    {0.5f, 1.0f, 0.5f}, {1.1f, 1.0f, 0.125f}, {1.2f, 1.0f, 0.0f}, {5.0f, 1.0f, 0.0f},
                                    {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.125f}})
        EXPECT_NEAR(c.level, e.Level(c.t, c.gate), 1e-3f) << "t=" << c.t << " gate=" << c.gate;
}

TEST(Envelope, DecayHalvesPerHalfLifeAndFadesReachZero) {
    Signal s{1000, std::vector<float>(1000, 1.0f)};
    // At 1000 samples a second a half-life of 0.1 s is 100 samples, so samples 100 and 200 hold a
    // half and a quarter.
    ApplyDecay(s, 0.1f);
    EXPECT_NEAR(0.5f, s.samples[100], 0.01f);
    EXPECT_NEAR(0.25f, s.samples[200], 0.01f);
    Signal f{1000, std::vector<float>(100, 1.0f)};
    // The fades cover 10 samples at the front and 20 at the back, so sample 50 must keep its exact
    // value.
    FadeEdges(f, 0.01f, 0.02f);
    EXPECT_EQ(0.0f, f.samples.front());
    EXPECT_EQ(0.0f, f.samples.back());
    EXPECT_EQ(1.0f, f.samples[50]);
}

TEST(Filter, LowpassKeepsLowsAndCutsHighs) {
    Signal low = Tone(Wave::Sine, 200.0f, 200.0f, 0.5f);
    Signal high = Tone(Wave::Sine, 8000.0f, 8000.0f, 0.5f);
    float lowBefore = Rms(low), highBefore = Rms(high);
    Filter(low, FilterKind::Lowpass, 1000.0f);
    Filter(high, FilterKind::Lowpass, 1000.0f);
    EXPECT_NEAR(lowBefore, Rms(low, 2000), 0.05f * lowBefore);
    EXPECT_LT(Rms(high, 2000), 0.03f * highBefore);
    Signal dc{44100, std::vector<float>(44100, 0.5f)};
    Filter(dc, FilterKind::Highpass, 40.0f);
    EXPECT_LT(std::abs(dc.samples.back()), 1e-3f);
}

TEST(Mix, LoopedMixWrapsPastTheEnd) {
    Signal loop{10, std::vector<float>(10, 0.0f)};
    Signal note{10, {1, 2, 3, 4}};
    // From position 8, the first two samples land on 8 and 9 and the other two wrap to 0 and 1,
    // each halved by the gain.
    MixIntoLooped(loop, note, 8, 0.5f);
    EXPECT_EQ((std::vector<float>{1.5f, 2.0f, 0, 0, 0, 0, 0, 0, 0.5f, 1.0f}), loop.samples);
    Signal straight{10, {}};
    // The plain mix grows its target instead: 3 samples of offset plus 4 of note make 7.
    MixInto(straight, note, 3);
    EXPECT_EQ(7u, straight.samples.size());
}

TEST(Mix, SoftClipStaysInsideFullScaleAndClipRounds) {
    Signal s{100, {-4.0f, -1.0f, 0.0f, 0.3f, 4.0f}};
    SoftClip(s, 1.0f);
    for (float v : s.samples) EXPECT_LE(std::abs(v), 1.0f);
    EXPECT_LT(s.samples[3], 0.3f * 1.05f);
    audio::ClipData clip = ToClip(Signal{100, {-2.0f, 0.5f, 2.0f}});
    // Values are clamped to -1..1 and scaled by 32767, so the lowest result is -32767, and 0.5
    // gives 16383.5, which rounds to 16384.
    EXPECT_EQ((std::vector<int16_t>{-32767, 16384, 32767}), clip.samples);
}

TEST(Mix, LoopedEchoCarriesTheTailAcrossTheLoopPoint) {
    Signal s{100, std::vector<float>(100, 0.0f)};
    s.samples[90] = 1.0f;
    Echo(s, 0.2f, 0.5f, 1.0f, true);  // repeats every 20 samples
    EXPECT_NEAR(1.0f, s.samples[10], 1e-5f);   // 90 + 20 wraps to 10
    // The second repeat falls at 90 + 40, which wraps to 30, and is halved by the feedback.
    EXPECT_NEAR(0.5f, s.samples[30], 1e-5f);
}

TEST(ModalTone, EachPartialDecaysAtItsHalfLife) {
    Signal s = ModalTone(100.0f, {{1.0f, 1.0f, 0.1f}}, 0.5f, 44100);
    // Peaks near 0.1 s are half those near the start.
    auto peakAround = [&](float t) {
        float p = 0;
        // At 100 Hz the 0.01 s window spans one full cycle, so it catches the peak wherever the
        // phase stands.
        for (size_t i = s.FramesFor(t); i < s.FramesFor(t + 0.01f); ++i) p = std::max(p, std::abs(s.samples[i]));
        return p;
    };
    // The windows start 0.095 s apart, so the exact ratio is about 0.52, within the tolerance.
    EXPECT_NEAR(0.5f, peakAround(0.1f) / peakAround(0.005f), 0.05f);
    EXPECT_EQ(0.0f, s.samples[0]);
}

TEST(Sequencer, NoteNamesAndPatterns) {
    struct Case {
        const char* name;
        int midi;
    };
    // Octaves start at C and C-1 is 0, so G9 is 12 * 10 + 7 = 127, the highest MIDI note. Names
    // that cannot be read give -1.
    for (Case c : std::vector<Case>{{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Bb3", 58}, {"G9", 127}, {"C-1", 0}, {"H4", -1}, {"C", -1}, {"Cx", -1}})
        EXPECT_EQ(c.midi, NoteNumber(c.name)) << c.name;
    // Each token takes one step, counted from 4: C4 at 4 held through 5, a rest at 6, E4 at 7, G4
    // at 8 held through 10. The unknown "?" adds no note.
    std::vector<NoteEvent> notes = ParsePattern("C4 - . E4 G4 - - ?", 4.0f, 0.5f);
    ASSERT_EQ(3u, notes.size());
    EXPECT_EQ(4.0f, notes[0].step);
    EXPECT_EQ(2.0f, notes[0].lengthSteps);
    EXPECT_EQ(7.0f, notes[1].step);
    EXPECT_EQ(64.0f, notes[1].midi);
    EXPECT_EQ(3.0f, notes[2].lengthSteps);
    EXPECT_EQ(0.5f, notes[2].velocity);
}

TEST(Sequencer, LoopHasTheExactLengthAndItsLastNoteRingsIntoTheStart) {
    Song song;
    song.bpm = 120.0f;
    song.stepsPerBeat = 4;
    // 16 steps at 4 a beat are 4 beats, 2 s at 120 bpm, hence 16000 samples at 8000 a second.
    song.steps = 16;  // 2 s
    Instrument bell;
    bell.envelope = {0.001f, 0.05f, 0.8f, 0.5f};
    song.voices.push_back(Voice{bell, {NoteEvent{15.0f, 1.0f, 45.0f, 1.0f}}, 1.0f});
    Signal loop = RenderLoop(song, 8000);
    EXPECT_EQ(16000u, loop.samples.size());
    EXPECT_NEAR(song.peak, Peak(loop), 1e-4f);
    // The note starts 0.125 s before the end and its release runs half a second into the start.
    float head = 0;
    // These 0.2 s contain no note of their own, so sound here can only be the wrapped release.
    for (size_t i = 0; i < 1600; ++i) head = std::max(head, std::abs(loop.samples[i]));
    EXPECT_GT(head, 0.05f);
    // Across the loop point the wave moves no more than between any two neighbouring samples.
    float largestStep = 0;
    for (size_t i = 1; i < loop.samples.size(); ++i) largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largestStep);
}

}  // namespace
}  // namespace eng::assets
