#pragma once
// The game without window, audio or renderer, as fast as the machine allows: the main command's
// headless form. Prints what happened: the coin ledger, the balance, the coins on the table and
// the physics step time.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {
class FrameRecorder;
class FrameReplayer;
}  // namespace eng

namespace game {

struct HeadlessOptions {
    double seconds = 10.0;
    uint64_t seed = 1;
    bool autoplay = false;
    std::string eventsPath;  // empty: no event log
    int initialCoins = -1;   // -1: the first-start table
    // Where the run loads and saves; empty: it plays without saving, so every run starts afresh
    // and a seed always plays the same.
    std::string dataDirectory;
    // Polled once a frame: once set (by a signal handler, say: a lock-free atomic may be set from
    // one), the run stops early and ends tidily like a finished one, so quitting saves.
    const std::atomic<bool>* stopRequested = nullptr;
    // Either, or neither: write every frame down, or play the frames of a recording (until it
    // ends; `seconds` and the autoplay finger are then unused, the recording holds its input).
    eng::FrameRecorder* recorder = nullptr;
    eng::FrameReplayer* replayer = nullptr;
};

struct HeadlessResult {
    bool balanced = false;
    int64_t coinsOnTable = 0;
    int32_t balance = 0;
    uint64_t steps = 0;
    double meanStepMs = 0.0;
    double worstStepMs = 0.0;
    // Why the event file asked for is incomplete ("cannot write events to ...: No space left on
    // device"); empty when it was written whole or none was asked for.
    std::string outputError;
    bool interrupted = false;  // stopped early because stopRequested said so
    std::string replayError;  // where a replay left its recording; empty when it followed to the end
};

// Frames of 1/60 s that cover `seconds` of game time.
inline constexpr double kHeadlessFrameRate = 60.0;
int64_t FramesFor(double seconds);

// Runs and prints the summary to `out`; the result is for callers that check it.
HeadlessResult RunHeadless(const HeadlessOptions& options, std::FILE* out = stdout);

}  // namespace game
