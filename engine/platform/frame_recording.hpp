#pragma once
// A run written down so it can be run again: what the engine was fed, frame by frame. Replaying
// input events alone is not enough, because code that runs per frame sees where frames begin and
// end, and some waits count real time; so every frame's real seconds, the real-time reading it
// started at and the input it saw (written only when it changed) are kept with the physics step
// the frame began in. Fed back in the same order to the same build, the run repeats step for step.
//
// File form: JSON lines. The first is the header, a flat object of the caller's settings (seed,
// build identity, the options that shape play); then one line per frame:
//   {"f":1,"step":0,"rt":0,"dt":0.0166666675,"in":{"down":1,"press":1,"rel":0,"x":270,"y":432,
//    "w":540,"h":960,"keys":[]}}
// Floats are printed so they read back to the same bits (%.9g for float, %.17g for double).
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/platform/input.hpp"

namespace eng {

// The header's settings, kept as text; numbers are written without quotes.
class RecordingHeader {
public:
    void Set(const std::string& key, const std::string& value) { text_[key] = {value, true}; }
    void SetNumber(const std::string& key, const std::string& digits) { text_[key] = {digits, false}; }
    void SetNumber(const std::string& key, uint64_t value) { SetNumber(key, std::to_string(value)); }
    bool Has(const std::string& key) const { return text_.count(key) != 0; }
    // The value as written (unquoted), or `fallback`.
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    std::string ToJson() const;
    // False for anything but a flat object of strings, numbers and booleans.
    static bool Parse(const std::string& line, RecordingHeader& out);

private:
    std::map<std::string, std::pair<std::string, bool>> text_;  // value, quoted
};

// One frame as the engine was fed it.
struct RecordedFrame {
    uint64_t frame = 0;     // 1 for the first frame
    uint64_t step = 0;      // the clock's step when the frame began
    double realTime = 0.0;  // the clock's real time when the frame began
    float realSeconds = 0.0f;
    bool inputChanged = false;
    InputState input;
};

std::string FrameToJson(const RecordedFrame& frame);
// False for a line that is not a frame line.
bool ParseFrame(const std::string& line, RecordedFrame& out, const InputState& previousInput);

class FrameRecorder {
public:
    // Creates the file anew and writes the header; false when it cannot be written.
    bool Open(const std::string& path, const RecordingHeader& header);
    bool IsOpen() const { return file_ != nullptr; }
    // Call just before Engine::Frame(realSeconds), with the input the frame will see.
    void Note(const Clock& clock, float realSeconds, const InputState& input);
    // A digest of the run's state after frame `frame`, for the replay to compare with its own
    // (a header edited to another seed plays the same frames as another game).
    void NoteDigest(uint64_t frame, const std::string& digest);
    // Flushes and closes; false if any write failed.
    bool Close();
    // A write has failed (the disk is full, the file is gone): what follows would be a recording
    // with a hole, so callers stop. The reason says why.
    bool Failed() const { return failed_; }
    const std::string& FailureReason() const { return reason_; }
    ~FrameRecorder() { Close(); }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    InputState last_;
    bool anyFrame_ = false;
    bool failed_ = false;
    std::string reason_;
};

class FrameReplayer {
public:
    enum class OpenResult { Ok, Unreadable, OtherBuild };

    // Reads the header. Its "build" must equal `build`, or the file is refused: another build's
    // physics and rules need not repeat the run.
    OpenResult Open(const std::string& path, const std::string& build, std::string& error);
    const RecordingHeader& Header() const { return header_; }

    // The next frame's real seconds and input, after checking that the run is where the recording
    // was when that frame began. False at the end (error empty) or on divergence (error says where).
    bool Next(const Clock& clock, float& realSeconds, InputState& input, std::string& error);
    uint64_t FramesRead() const { return framesRead_; }
    // After frame `frame`: compares the run's digest with the one the recording holds for that
    // frame, if any. False, with the frame where they parted in `error`, when they differ.
    bool CheckDigest(uint64_t frame, const std::string& digest, std::string& error);
    // The longest line read: a frame line is a few hundred bytes, a header a few more.
    static constexpr size_t MAX_LINE_BYTES = 64 * 1024;

private:
    struct FileCloser {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    bool ReadLine(std::string& line);
    bool overlong_ = false;  // the last ReadLine stopped at MAX_LINE_BYTES
    // The digest line read ahead of the frame lines, waiting for its frame.
    uint64_t digestFrame_ = 0;
    std::string digest_;

    std::unique_ptr<std::FILE, FileCloser> file_;
    RecordingHeader header_;
    InputState input_;
    uint64_t framesRead_ = 0;
    uint64_t lineNumber_ = 0;
};

}  // namespace eng
