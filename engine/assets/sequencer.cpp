/*
 * Turns note text into events and songs into finished loops. ParsePattern uses NoteNumber to place
 * notes on the step grid, and AppendNotes copies phrases to other steps or pitches; such lists
 * become the voices' notes. RenderLoop mixes all voices into one buffer of fixed length, then adds
 * the echo, then sets the level. The level comes last because mixing and echo both change the
 * peak.
 */
#include "engine/assets/sequencer.hpp"

#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/assets/audio_mix.hpp"

namespace eng::assets {

int NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    // Semitones above C, since octave numbers change at C and not at A.
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int n = kBase[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') n += 1, ++i;
    else if (name[i] == 'b') n -= 1, ++i;
    if (i >= name.size()) return -1;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    // C4 gives 0 + 5 * 12 = 60, and Bb3 gives 10 + 4 * 12 = 58.
    return n + (octave + 1) * 12;
}

std::vector<NoteEvent> ParsePattern(std::string_view text, float firstStep, float velocity) {
    std::vector<NoteEvent> notes;
    float step = firstStep;
    bool holding = false;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::string_view token = text.substr(start, i - start);
        if (token == "-") {
            // A hold after a rest does nothing, so "C4 - . -" is one note of two steps. The flag
            // also keeps back() from being called on an empty list.
            if (holding) notes.back().lengthSteps += 1.0f;
        } else {
            int midi = NoteNumber(token);
            holding = midi >= 0;
            if (holding) notes.push_back(NoteEvent{step, 1.0f, static_cast<float>(midi), velocity});
        }
        step += 1.0f;
    }
    return notes;
}

void AppendNotes(std::vector<NoteEvent>& into, const std::vector<NoteEvent>& notes, float stepOffset, float semitones) {
    for (NoteEvent n : notes) {
        n.step += stepOffset;
        n.midi += semitones;
        into.push_back(n);
    }
}

Signal RenderLoop(const Song& song, int sampleRate) {
    Signal loop;
    loop.sampleRate = sampleRate;
    loop.samples.assign(loop.FramesFor(song.LoopSeconds()), 0.0f);
    double stepFrames = static_cast<double>(song.StepSeconds()) * sampleRate;
    for (const Voice& voice : song.voices) {
        // Tunes repeat their notes a lot; render each distinct note once.
        std::map<std::tuple<float, float, float>, Signal> rendered;
        for (const NoteEvent& note : voice.notes) {
            // The start step is left out of the key because it moves a note without changing its
            // sound.
            auto key = std::make_tuple(note.midi, note.lengthSteps, note.velocity);
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                float gate = note.lengthSteps * song.StepSeconds();
                it = rendered.emplace(key, RenderNote(voice.instrument, MidiToHz(note.midi), gate, note.velocity, sampleRate)).first;
            }
            // Each start is rounded from the loop start, so errors do not add up: with steps of
            // 5512.5 frames, step 1 lands on 5513 and step 2 on 11025.
            size_t at = static_cast<size_t>(std::llround(static_cast<double>(note.step) * stepFrames));
            MixIntoLooped(loop, it->second, at, voice.gain);
        }
    }
    if (song.echoSeconds > 0.0f) Echo(loop, song.echoSeconds, song.echoFeedback, song.echoWet, true);
    // Gentle saturation tames the rare pile-up of loud notes before the final level is set.
    float peak = Peak(loop);
    if (peak > 1e-9f) {
        // Bringing the peak to 1 first makes the saturation equally strong for quiet and loud
        // mixes.
        Scale(loop, 1.0f / peak);
        SoftClip(loop, 1.2f);
        NormalizePeak(loop, song.peak);
    }
    return loop;
}

}  // namespace eng::assets
