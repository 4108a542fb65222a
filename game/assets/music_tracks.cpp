// The music: seven looping tunes on one small band (lead, bass, chords, arpeggio, drums), each with
// its own key, tempo and instruments. Loops are rendered circularly by the sequencer, so the last
// bar runs into the first without a seam.
#include <string>
#include <vector>

#include "engine/assets/sequencer.hpp"
#include "game/assets/sound_catalog.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

// The parts below place notes by this grid: one chord lasts one bar, and a bar is 16 steps.
constexpr int kStepsPerBar = 16;  // sixteenth notes in 4/4

struct Chord {
    int root;  // MIDI note of the root in the bass octave
    bool minor;
};

// Root, third and fifth: {45, true} gives 45, 48, 52, and {48, false} gives 48, 52, 55. Arpeggio
// relies on this order.
std::vector<int> Tones(Chord c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

// --- Instruments -----------------------------------------------------------------------------

Instrument SquareLead() {
    // The vibrato waits 0.18 s. At 128 bpm an eighth note lasts 0.234 s, so the vibrato is heard
    // mainly on held notes.
    Instrument i;
    i.wave = Wave::Square;
    i.pulseWidth = 0.25f;
    i.gain = 0.32f;
    i.envelope = {0.005f, 0.1f, 0.7f, 0.08f};
    i.layerWave = Wave::Triangle;
    i.layerGain = 0.5f;
    i.vibratoHz = 5.5f;
    i.vibratoCents = 14.0f;
    i.vibratoDelaySeconds = 0.18f;
    i.lowpassHz = 5200.0f;
    return i;
}

Instrument BellLead() {
    Instrument i;
    i.wave = Wave::Sine;
    i.gain = 0.45f;
    i.envelope = {0.002f, 0.3f, 0.25f, 0.25f};
    i.layerWave = Wave::Sine;
    i.layerGain = 0.35f;
    i.layerRatio = 4.0f;  // the bright bar-percussion overtone
    i.decayHalfLife = 0.35f;
    return i;
}

Instrument Marimba() {
    // Built from the bell, so a change to its waves or gain is heard here too. The much shorter
    // half-life makes the sound wooden instead of ringing.
    Instrument i = BellLead();
    i.layerRatio = 3.98f;
    i.layerGain = 0.25f;
    i.decayHalfLife = 0.12f;
    i.envelope = {0.002f, 0.2f, 0.1f, 0.12f};
    return i;
}

Instrument Brass() {
    // Two saws 8 cents apart drift against each other, about four times a second at A5, which
    // makes one note sound like a section.
    Instrument i;
    i.wave = Wave::Saw;
    i.gain = 0.22f;
    i.envelope = {0.025f, 0.15f, 0.7f, 0.12f};
    i.layerWave = Wave::Saw;
    i.layerGain = 0.7f;
    i.layerCents = 8.0f;
    i.lowpassHz = 2600.0f;
    i.vibratoHz = 5.0f;
    i.vibratoCents = 10.0f;
    i.vibratoDelaySeconds = 0.2f;
    return i;
}

Instrument Pluck() {
    Instrument i;
    i.wave = Wave::Saw;
    i.gain = 0.16f;
    i.envelope = {0.003f, 0.12f, 0.15f, 0.08f};
    i.layerWave = Wave::Square;
    i.layerGain = 0.4f;
    i.layerCents = -7.0f;
    i.lowpassHz = 2400.0f;
    return i;
}

Instrument Pad() {
    // The slow attack and long release let one chord swell in while the last one fades, so the pad
    // suits whole-bar chords rather than quick notes.
    Instrument i;
    i.wave = Wave::Saw;
    i.gain = 0.09f;
    i.envelope = {0.25f, 0.4f, 0.8f, 0.5f};
    i.layerWave = Wave::Saw;
    i.layerGain = 0.9f;
    i.layerCents = 12.0f;
    i.lowpassHz = 1500.0f;
    return i;
}

Instrument Arp(Wave wave, float cutoff) {
    Instrument i;
    i.wave = wave;
    i.pulseWidth = 0.5f;
    i.gain = 0.16f;
    i.envelope = {0.002f, 0.07f, 0.3f, 0.05f};
    i.lowpassHz = cutoff;
    return i;
}

Instrument Bass(Wave wave) {
    // The sine layer runs at half the frequency, an octave below the note. The saw has far
    // stronger overtones than the triangle, hence its lower cutoff.
    Instrument i;
    i.wave = wave;
    i.gain = 0.55f;
    i.envelope = {0.004f, 0.12f, 0.6f, 0.05f};
    i.layerWave = Wave::Sine;
    i.layerGain = 0.6f;
    i.layerRatio = 0.5f;
    i.lowpassHz = wave == Wave::Triangle ? 2000.0f : 900.0f;
    return i;
}

Instrument Kick() {
    // The sustain level is zero, as in the other drums, so a hit has no held part.
    Instrument i;
    i.wave = Wave::Sine;
    i.gain = 0.9f;
    i.envelope = {0.001f, 0.22f, 0.0f, 0.04f};
    i.pitchDropRatio = 3.2f;
    i.pitchDropSeconds = 0.07f;
    return i;
}

Instrument Snare() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.gain = 0.35f;
    i.noiseGain = 1.4f;
    i.envelope = {0.001f, 0.14f, 0.0f, 0.05f};
    i.pitchDropRatio = 1.5f;
    i.pitchDropSeconds = 0.03f;
    i.highpassHz = 180.0f;
    i.lowpassHz = 8000.0f;
    return i;
}

Instrument Hat(float decay) {
    Instrument i;
    i.wave = Wave::Noise;
    i.gain = 0.16f;
    i.envelope = {0.001f, decay, 0.0f, 0.02f};
    i.highpassHz = 7000.0f;
    return i;
}

Instrument Tom() {
    // A copy of the kick with less gain, a smaller pitch drop and some noise. The sine wave and
    // the drop time of 0.07 s still come from Kick.
    Instrument i = Kick();
    i.gain = 0.6f;
    i.envelope = {0.001f, 0.28f, 0.0f, 0.05f};
    i.pitchDropRatio = 1.8f;
    i.noiseGain = 0.15f;
    return i;
}

// --- Parts -------------------------------------------------------------------------------------

// Melody text in eighth notes (two sixteenth steps per token).
std::vector<NoteEvent> Eighths(std::string_view text, float velocity = 1.0f) {
    // Start and length must both be doubled. A token parsed at step 2 with length 1 becomes step 4
    // with length 2. Eight tokens fill a bar, so an eight-bar tune needs 64.
    std::vector<NoteEvent> notes = ParsePattern(text, 0.0f, velocity);
    for (NoteEvent& n : notes) {
        n.step *= 2.0f;
        n.lengthSteps *= 2.0f;
    }
    return notes;
}

// One 16-character bar pattern per drum, 'x' loud, 'o' soft, anything else silent, repeated.
std::vector<NoteEvent> Hits(const std::string& bar, int bars, float midi) {
    // Step 4 of the third bar lands at 2 * 16 + 4 = 36. A pattern longer than 16 characters would
    // spill into the next bar. The pitch is the same for each hit; only the loudness differs.
    std::vector<NoteEvent> notes;
    for (int b = 0; b < bars; ++b)
        for (int s = 0; s < static_cast<int>(bar.size()); ++s)
            if (bar[static_cast<size_t>(s)] == 'x' || bar[static_cast<size_t>(s)] == 'o')
                notes.push_back(NoteEvent{static_cast<float>(b * kStepsPerBar + s), 1.0f, midi, bar[static_cast<size_t>(s)] == 'x' ? 1.0f : 0.55f});
    return notes;
}

// Bass on a rhythm: 'r' root, 'f' fifth, 'o' octave, '-' holds, anything else rests.
std::vector<NoteEvent> BassLine(const std::vector<Chord>& chords, const std::string& bar) {
    std::vector<NoteEvent> notes;
    for (size_t b = 0; b < chords.size(); ++b) {
        for (size_t s = 0; s < bar.size(); ++s) {
            char c = bar[s];
            float step = static_cast<float>(b * kStepsPerBar + s);
            // A hold lengthens the latest note by one step, even across a bar line, where the old
            // pitch goes on under the new chord. It should directly follow a note or another hold.
            // At the very start there is nothing to lengthen and it counts as a rest.
            if (c == '-' && !notes.empty()) notes.back().lengthSteps += 1.0f;
            // -1 marks characters that start no note, holds and rests alike, so it can't be used
            // as an offset.
            int offset = c == 'r' ? 0 : c == 'f' ? 7 : c == 'o' ? 12 : -1;
            // Notes sound an octave below the chord's root. For root 48, 'r' is 36, 'f' is 43 and
            // 'o' is 48.
            if (offset >= 0) notes.push_back(NoteEvent{step, 1.0f, static_cast<float>(chords[b].root - 12 + offset), 1.0f});
        }
    }
    return notes;
}

// Chord tones climbing and falling every `every` steps, `octaves` above the bass.
std::vector<NoteEvent> Arpeggio(const std::vector<Chord>& chords, int every, int octaves, bool upDown) {
    std::vector<NoteEvent> notes;
    for (size_t b = 0; b < chords.size(); ++b) {
        std::vector<int> t = Tones(chords[b]);
        std::vector<int> order{t[0], t[1], t[2], t[0] + 12};
        // The rising and falling order has eight notes and leaves out the root at its end, because
        // the repeat begins with it; otherwise it would sound twice in a row.
        if (upDown) order = {t[0], t[1], t[2], t[0] + 12, t[2] + 12, t[0] + 12, t[2], t[1]};
        // k restarts with each bar, so each chord begins on its root. Every 2 steps gives 8 notes,
        // one full rise and fall; every step gives two. The spacing must be at least 1, or the
        // loop would never end.
        for (int s = 0, k = 0; s < kStepsPerBar; s += every, ++k) {
            // Zero octaves already lies an octave above BassLine. With root 48 and one octave the
            // first note is 60, while the bass root is 36.
            float midi = static_cast<float>(order[static_cast<size_t>(k) % order.size()] + 12 * octaves);
            // Notes fill 80% of their slot, which keeps them separate. Each fourth one is
            // accented: on the beat for a spacing of 1, twice a bar for 2.
            notes.push_back(NoteEvent{static_cast<float>(static_cast<int>(b) * kStepsPerBar + s), static_cast<float>(every) * 0.8f, midi,
                                      k % 4 == 0 ? 1.0f : 0.75f});
        }
    }
    return notes;
}

// The chord's three tones together on the steps marked 'x' of the bar pattern.
std::vector<NoteEvent> Stabs(const std::vector<Chord>& chords, const std::string& bar, int octaves, float length) {
    // Each 'x' adds three events at the same step. A '-' has no meaning here, since the length is
    // the same for the whole part.
    std::vector<NoteEvent> notes;
    for (size_t b = 0; b < chords.size(); ++b)
        for (size_t s = 0; s < bar.size(); ++s)
            if (bar[s] == 'x')
                for (int tone : Tones(chords[b]))
                    notes.push_back(NoteEvent{static_cast<float>(b * kStepsPerBar + s), length, static_cast<float>(tone + 12 * octaves), 1.0f});
    return notes;
}

std::vector<NoteEvent> Held(const std::vector<Chord>& chords, int octaves) {
    // The one-character pattern strikes only on the first step of a bar. The length of 15.5 steps
    // leaves half a step before the next chord.
    return Stabs(chords, "x", octaves, static_cast<float>(kStepsPerBar) - 0.5f);
}

Song MakeSong(float bpm, const std::vector<Chord>& chords) {
    // The loop's length follows from the chord list: 8 chords make 128 steps. Parts that take a
    // bar count, such as the drums, must be given the same number.
    Song song;
    song.bpm = bpm;
    song.stepsPerBeat = 4;
    song.steps = static_cast<int>(chords.size()) * kStepsPerBar;
    return song;
}

// The three patterns have the same type, so their order matters: kick, snare, hat. The bar count
// must match the song's chords. A shorter hatDecay gives a tighter tick.
void AddDrums(Song& song, int bars, const std::string& kick, const std::string& snare, const std::string& hat, float hatDecay = 0.035f) {
    song.voices.push_back(Voice{Kick(), Hits(kick, bars, 40.0f), 1.0f});
    song.voices.push_back(Voice{Snare(), Hits(snare, bars, 55.0f), 0.9f});
    song.voices.push_back(Voice{Hat(hatDecay), Hits(hat, bars, 90.0f), 0.8f});
}

// --- The tracks --------------------------------------------------------------------------------

Song MainTheme() {
    // Sunny carnival pop in C: the tune the table plays most of the time.
    std::vector<Chord> chords{{48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false}, {41, false}, {43, false}};
    Song song = MakeSong(128.0f, chords);
    // The space at the end of the first literal is needed: adjacent literals are joined as they
    // stand, and without it the last token of one would run into the first of the next.
    song.voices.push_back(Voice{SquareLead(), Eighths("E5 G5 C6 G5 A5 G5 E5 -   D5 - G5 - B5 A5 G5 -   C5 E5 A5 - G5 E5 C5 -   F5 - A5 - C6 - A5 G5 "
                                                      "E5 G5 C6 G5 A5 G5 E5 G5  D6 - B5 - G5 A5 B5 -   A5 C6 A5 F5 G5 - E5 D5  D5 - E5 F5 G5 - - ."),
                                1.0f});
    song.voices.push_back(Voice{Bass(Wave::Triangle), BassLine(chords, "r.o.f.o.r.o.f.o."), 0.9f});
    // The chords fall on steps 2, 6, 10 and 14, halfway between the kicks on 0, 4, 8 and 12, which
    // gives the tune its bounce.
    song.voices.push_back(Voice{Pluck(), Stabs(chords, "..x...x...x...x.", 1, 1.5f), 0.8f});
    AddDrums(song, 8, "x...x...x...x...", "....x.......x...", "..x...x...x...x.");
    // StepSeconds depends on the tempo, so this must come after MakeSong. At 128 bpm a step is
    // 0.117 s and the echo 0.352 s, three sixteenths, so the repeats stay in rhythm.
    song.echoSeconds = song.StepSeconds() * 3.0f;
    song.echoFeedback = 0.25f;
    song.echoWet = 0.18f;
    return song;
}

Song BingoLottery() {
    // Bouncy marimba in F, a walking bass and a light shuffle: fun with a little suspense.
    std::vector<Chord> chords{{41, false}, {38, true}, {46, false}, {48, false}, {41, false}, {38, true}, {43, true}, {48, false}};
    Song song = MakeSong(140.0f, chords);
    song.voices.push_back(Voice{Marimba(), Eighths("C5 F5 A5 F5 C6 - A5 F5  D5 F5 A5 D6 - C6 A5 -  Bb4 D5 F5 Bb5 - A5 G5 F5  E5 G5 C6 - Bb5 G5 E5 C5 "
                                                   "C5 F5 A5 F5 C6 - A5 F5  D6 C6 A5 F5 D5 F5 A5 -  G5 Bb5 D6 - C6 Bb5 A5 G5  C6 - Bb5 - G5 - E5 -"),
                                1.2f});
    // The same instrument as the tune, at 0.35 against 1.2, so the moving chords stay behind the
    // melody.
    song.voices.push_back(Voice{Marimba(), Arpeggio(chords, 2, 1, true), 0.35f});
    song.voices.push_back(Voice{Bass(Wave::Triangle), BassLine(chords, "r...f...o...f..."), 0.9f});
    // The snare has soft hits only. The one on step 15 leads into the next bar.
    AddDrums(song, 8, "x.......x.......", "....o.......o..o", "x.ox.ox.x.ox.ox.", 0.03f);
    return song;
}

Song SquareJackpotChance() {
    // Driving A minor with a racing saw arpeggio and a lifting E major: the panel is filling.
    std::vector<Chord> chords{{45, true}, {41, false}, {43, false}, {40, false}, {45, true}, {41, false}, {43, false}, {40, false}};
    Song song = MakeSong(150.0f, chords);
    // One note per step makes 16 a bar, twice through the rising and falling order; this supplies
    // the racing feel while the melody moves slowly.
    song.voices.push_back(Voice{Arp(Wave::Saw, 3000.0f), Arpeggio(chords, 1, 1, true), 0.9f});
    song.voices.push_back(Voice{SquareLead(), Eighths("A5 - - - C6 - B5 -  A5 - - - F5 - - -  G5 - - - B5 - D6 -  E6 - - - G#5 - B5 - "
                                                      "A5 - C6 - E6 - D6 C6  C6 - A5 - F5 - A5 -  B5 - D6 - G6 - F6 -  E6 - - - - - D6 B5"),
                                0.85f});
    // Each hold joins its root, giving steady eighth notes of two full steps with no gap. The
    // octave on step 14 pushes into the next chord.
    song.voices.push_back(Voice{Bass(Wave::Saw), BassLine(chords, "r-r-r-r-r-r-r-o-"), 0.8f});
    AddDrums(song, 8, "x...x...x...x...", "....x.......x...", "..x...x...x...xx");
    return song;
}

Song SquareJackpot() {
    // Triumphant D major brass: the square panel is complete.
    std::vector<Chord> chords{{50, false}, {45, false}, {47, true}, {43, false}, {50, false}, {45, false}, {43, false}, {45, false}};
    Song song = MakeSong(132.0f, chords);
    song.voices.push_back(Voice{Brass(), Eighths("D5 - F#5 A5 D6 - - A5  C#6 - E6 - A5 - - -  B5 - D6 - F#6 - E6 D6  D6 - B5 - G5 - B5 C#6 "
                                                 "D6 - - A5 D6 - F#6 -  E6 - C#6 - A5 - E6 -  D6 - B5 - G5 - B5 D6  C#6 - - - E6 - - -"),
                                1.0f});
    // The same brass as the melody, kept at less than half its level. The stab on step 6 meets the
    // bass's octave jump.
    song.voices.push_back(Voice{Brass(), Stabs(chords, "x.....x...x.....", 1, 2.0f), 0.45f});
    song.voices.push_back(Voice{BellLead(), Arpeggio(chords, 2, 2, false), 0.3f});
    // Roots on steps 0 and 3 and the octave on 6 split the half bar into 3 + 3 + 2, against the
    // even hats.
    song.voices.push_back(Voice{Bass(Wave::Triangle), BassLine(chords, "r..r..o.r..r..f."), 0.9f});
    AddDrums(song, 8, "x.....x.x.......", "....x.......x.xx", "x.x.x.x.x.x.x.x.");
    song.echoSeconds = song.StepSeconds() * 2.0f;
    song.echoFeedback = 0.2f;
    song.echoWet = 0.15f;
    return song;
}

Song BigJackpotChance() {
    // Dark and dramatic D minor: pounding toms, low pad, a slow bell line. Everything rides on the reel.
    std::vector<Chord> chords{{50, true}, {46, false}, {48, false}, {45, false}, {50, true}, {46, false}, {43, true}, {45, false}};
    Song song = MakeSong(120.0f, chords);
    song.voices.push_back(Voice{BellLead(), Eighths("D5 - - - A5 - F5 -  D5 - - - Bb4 - - -  C5 - E5 - G5 - C6 -  C#6 - - - A5 - E5 - "
                                                    "D6 - - - C6 - A5 -  Bb5 - - - F5 - D5 -  G5 - Bb5 - D6 - G6 -  E6 - - - C#6 - A5 -"),
                                1.1f});
    // Zero octaves keeps the chords low, just above the bass, and leaves the upper range to the
    // bell.
    song.voices.push_back(Voice{Pad(), Held(chords, 0), 1.0f});
    song.voices.push_back(Voice{Bass(Wave::Saw), BassLine(chords, "r.r.r.r.r.r.r.r."), 0.85f});
    // The toms are silent until step 10, then hit on 10, 12, 14 and 15, a fill that closes in on
    // the next bar line. The 8 is the number of bars and must match the chords.
    song.voices.push_back(Voice{Tom(), Hits("..........x.x.xx", 8, 47.0f), 0.8f});
    AddDrums(song, 8, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", 0.05f);
    return song;
}

Song Jackpot() {
    // Euphoric G major: fast runs, sparkling arpeggio and a four-on-the-floor beat while the coins rain.
    std::vector<Chord> chords{{43, false}, {50, false}, {52, true}, {48, false}, {43, false}, {50, false}, {48, false}, {50, false}};
    Song song = MakeSong(144.0f, chords);
    song.voices.push_back(Voice{SquareLead(), Eighths("G5 B5 D6 G6 - D6 B5 D6  F#6 - A6 - F#6 D6 A5 -  G6 - E6 - B5 - E6 G6  E6 - C6 - G5 A5 B5 C6 "
                                                      "D6 G6 D6 B5 G5 B5 D6 G6  A6 - F#6 - D6 - F#6 A6  G6 - E6 - C6 E6 G6 -  F#6 - E6 - D6 - - -"),
                                0.9f});
    // Two octaves up and one note per step, about 0.104 s each at 144 bpm. The low level makes it
    // a shimmer above the tune.
    song.voices.push_back(Voice{BellLead(), Arpeggio(chords, 1, 2, true), 0.25f});
    song.voices.push_back(Voice{Brass(), Stabs(chords, "x.....x.....x...", 1, 1.5f), 0.35f});
    song.voices.push_back(Voice{Bass(Wave::Triangle), BassLine(chords, "r.o.r.o.r.o.r.o."), 0.9f});
    // The hat plays on all 16 steps, so it gets the shortest decay of the tracks to keep the
    // strokes apart.
    AddDrums(song, 8, "x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", 0.025f);
    song.echoSeconds = song.StepSeconds() * 3.0f;
    song.echoFeedback = 0.2f;
    song.echoWet = 0.15f;
    return song;
}

Song LoyalMode() {
    // Dreamy, glittering E major with a bell tune and soft pads: the special mode feels special.
    std::vector<Chord> chords{{52, false}, {49, true}, {45, false}, {47, false}, {52, false}, {44, true}, {45, false}, {47, false}};
    Song song = MakeSong(112.0f, chords);
    song.voices.push_back(Voice{BellLead(), Eighths("B5 - G#5 - E5 - G#5 B5  C#6 - - - G#5 - E5 -  A5 - C#6 - E6 - C#6 A5  B5 - - - D#6 - F#6 - "
                                                    "E6 - B5 - G#5 - B5 E6  D#6 - B5 - G#5 - D#6 -  C#6 - E6 - A6 - F#6 E6  D#6 - - - F#6 - - -"),
                                1.1f});
    song.voices.push_back(Voice{Pad(), Held(chords, 0), 1.0f});
    song.voices.push_back(Voice{Arp(Wave::Triangle, 6000.0f), Arpeggio(chords, 2, 2, true), 0.7f});
    // The holds give long and short notes in turn: 6 steps of root, 2 of fifth, 6 of octave, 2 of
    // fifth.
    song.voices.push_back(Voice{Bass(Wave::Triangle), BassLine(chords, "r-----f-o-----f-"), 0.8f});
    AddDrums(song, 8, "x.......x.......", "....o.......o...", "..o...o...o...o.", 0.05f);
    song.echoSeconds = song.StepSeconds() * 3.0f;
    // The strongest feedback and wet level of the tracks, for the dreamy tail.
    song.echoFeedback = 0.35f;
    song.echoWet = 0.25f;
    return song;
}

}  // namespace

// Builds the score for one track, then renders it and converts it to a clip. The score is made
// anew on each call and nothing is kept, so a caller that wants the clip again should hold on to
// it.
eng::audio::ClipData SynthesizeMusic(MusicTrack track) {
    Song song;
    switch (track) {
        case MusicTrack::Main: song = MainTheme(); break;
        case MusicTrack::BingoLottery: song = BingoLottery(); break;
        case MusicTrack::SquareJackpotChance: song = SquareJackpotChance(); break;
        case MusicTrack::SquareJackpot: song = SquareJackpot(); break;
        case MusicTrack::BigJackpotChance: song = BigJackpotChance(); break;
        case MusicTrack::Jackpot: song = Jackpot(); break;
        case MusicTrack::LoyalMode: song = LoyalMode(); break;
    }
    // Set after the switch, because the assignment there replaces the whole song and would discard
    // an earlier value. The tracks share one peak.
    song.peak = 0.78f;
    return ToClip(RenderLoop(song, 44100));
}

}  // namespace game::assets
