#pragma once
// Looping tunes: voices play notes on a step grid at a tempo, and the loop is rendered circularly
// (notes ringing past the end wrap to the start) so that it repeats without a seam.
#include <string_view>
#include <vector>

#include "engine/assets/audio_signal.hpp"
#include "engine/assets/instrument.hpp"

namespace eng::assets {

struct NoteEvent {
    float step = 0.0f;        // start, in steps from the loop start
    float lengthSteps = 1.0f;
    float midi = 60.0f;       // pitch; drums use it for their tuning
    float velocity = 1.0f;
};

struct Voice {
    Instrument instrument;
    std::vector<NoteEvent> notes;
    float gain = 1.0f;
};

struct Song {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int steps = 64;  // loop length
    std::vector<Voice> voices;
    float echoSeconds = 0.0f;  // 0 = no echo
    float echoFeedback = 0.3f;
    float echoWet = 0.25f;
    float peak = 0.8f;  // loudest sample of the finished loop

    float StepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    float LoopSeconds() const { return StepSeconds() * static_cast<float>(steps); }
};

Signal RenderLoop(const Song& song, int sampleRate = 44100);

// Note text, one whitespace-separated token per step: a note name with octave ("C4", "F#5",
// "Bb3"), "-" to hold the previous note one more step, "." for a rest. Returns the notes starting
// at `firstStep`. Unknown tokens count as rests.
std::vector<NoteEvent> ParsePattern(std::string_view text, float firstStep = 0.0f, float velocity = 1.0f);
// MIDI number of a note name like "C4" (60) or "A#3"; -1 for anything else.
int NoteNumber(std::string_view name);
// Appends `notes` shifted by `stepOffset` and `semitones`.
void AppendNotes(std::vector<NoteEvent>& into, const std::vector<NoteEvent>& notes, float stepOffset, float semitones = 0.0f);

}  // namespace eng::assets
