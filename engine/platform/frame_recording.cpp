/*
 * Turns a run into JSON lines and back. When recording, the header goes out first, then each frame
 * is built from the clock and printed, with an optional digest line after it. When replaying,
 * lines are read strictly in order, because input is stored only when it changes: the writer
 * compares with last_, the reader fills the gaps from input_. Each replayed frame is checked
 * against the live clock before its input is handed out. Write errors latch in failed_; read
 * errors return as text, and a plain end of file leaves that text empty.
 */
#include "engine/platform/frame_recording.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "engine/core/json_line.hpp"

namespace eng {
namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string DoubleText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Compares floats exactly, so the smallest pointer move counts as a change. A one-frame press
// changes the state twice, on the frame it appears and on the next, where the flag falls back.
// quitRequested is neither compared here nor written to a frame line.
bool SameInput(const InputState& a, const InputState& b) {
    return a.pointerDown == b.pointerDown && a.pointerPressed == b.pointerPressed &&
           a.pointerReleased == b.pointerReleased && a.pointerPosition == b.pointerPosition &&
           a.screenSize == b.screenSize && a.keysPressed == b.keysPressed;
}

bool ReadFloat(const json::Value& object, const char* key, float& out) {
    const json::Value* v = object.Find(key);
    if (!v || v->kind != json::Value::Kind::Number) return false;
    // Works from the digits as written: going straight to float rounds once, where a detour
    // through double would round twice.
    out = std::strtof(v->text.c_str(), nullptr);
    return true;
}

bool ReadInput(const json::Value& in, InputState& input) {
    if (in.kind != json::Value::Kind::Object) return false;
    input.pointerDown = in.IntOr("down", 0) != 0;
    input.pointerPressed = in.IntOr("press", 0) != 0;
    input.pointerReleased = in.IntOr("rel", 0) != 0;
    if (!ReadFloat(in, "x", input.pointerPosition.x) || !ReadFloat(in, "y", input.pointerPosition.y) ||
        !ReadFloat(in, "w", input.screenSize.x) || !ReadFloat(in, "h", input.screenSize.y))
        return false;
    // The input arrives as a copy of the previous frame's, so without this its old key presses
    // would be repeated.
    input.keysPressed.clear();
    if (const json::Value* keys = in.Find("keys")) {
        if (keys->kind != json::Value::Kind::Array) return false;
        for (const json::Value& k : keys->items) {
            // Keys are stored as enumerator values, 0 for Escape to 4 for Other. Other must stay
            // last for this bound to hold, and reordering Key changes what existing recordings
            // mean.
            if (k.kind != json::Value::Kind::Number || k.number < 0 || k.number > static_cast<double>(Key::Other))
                return false;
            input.keysPressed.push_back(static_cast<Key>(static_cast<int>(k.number)));
        }
    }
    return true;
}

}  // namespace

std::string RecordingHeader::Get(const std::string& key, const std::string& fallback) const {
    auto it = text_.find(key);
    return it == text_.end() ? fallback : it->second.first;
}

std::string RecordingHeader::ToJson() const {
    std::string out = "{";
    for (const auto& [key, value] : text_) {
        if (out.size() > 1) out += ',';
        AppendEscaped(out, key);
        out += ':';
        // The flag keeps text and numbers apart: Set with 7 prints "7" in quotes, SetNumber prints
        // a bare 7. Unquoted text goes out as it is, so it must already be a valid JSON number,
        // true or false.
        if (value.second)
            AppendEscaped(out, value.first);
        else
            out += value.first;
    }
    return out + "}";
}

bool RecordingHeader::Parse(const std::string& line, RecordingHeader& out) {
    json::Value v;
    if (!json::Parse(line, v) || v.kind != json::Value::Kind::Object) return false;
    out = RecordingHeader{};
    for (const auto& [key, value] : v.fields) {
        switch (value.kind) {
            case json::Value::Kind::String: out.Set(key, value.text); break;
            case json::Value::Kind::Number: out.SetNumber(key, value.text); break;
            case json::Value::Kind::Bool: out.SetNumber(key, value.boolean ? "true" : "false"); break;
            default: return false;
        }
    }
    return true;
}

std::string FrameToJson(const RecordedFrame& f) {
    std::string out = "{\"f\":" + std::to_string(f.frame) + ",\"step\":" + std::to_string(f.step) +
                      ",\"rt\":" + DoubleText(f.realTime) + ",\"dt\":" + FloatText(f.realSeconds);
    if (f.inputChanged) {
        const InputState& in = f.input;
        out += ",\"in\":{\"down\":";
        out += in.pointerDown ? '1' : '0';
        out += ",\"press\":";
        out += in.pointerPressed ? '1' : '0';
        out += ",\"rel\":";
        out += in.pointerReleased ? '1' : '0';
        out += ",\"x\":" + FloatText(in.pointerPosition.x) + ",\"y\":" + FloatText(in.pointerPosition.y) +
               ",\"w\":" + FloatText(in.screenSize.x) + ",\"h\":" + FloatText(in.screenSize.y) + ",\"keys\":[";
        for (size_t i = 0; i < in.keysPressed.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(static_cast<int>(in.keysPressed[i]));
        }
        out += "]}";
    }
    return out + "}";
}

bool ParseFrame(const std::string& line, RecordedFrame& out, const InputState& previousInput) {
    json::Value v;
    if (!json::Parse(line, v) || v.kind != json::Value::Kind::Object) return false;
    const json::Value* rt = v.Find("rt");
    if (!v.Find("f") || !v.Find("step") || !rt || rt->kind != json::Value::Kind::Number) return false;
    out.frame = static_cast<uint64_t>(v.IntOr("f", 0));
    out.step = static_cast<uint64_t>(v.IntOr("step", 0));
    out.realTime = std::strtod(rt->text.c_str(), nullptr);
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!ReadFloat(v, "dt", out.realSeconds) || !(out.realSeconds >= 0.0f)) return false;
    // A line without "in" means the input did not change, so the frame starts from the previous
    // one's.
    out.input = previousInput;
    out.inputChanged = false;
    if (const json::Value* in = v.Find("in")) {
        if (!ReadInput(*in, out.input)) return false;
        out.inputChanged = true;
    }
    return true;
}

bool FrameRecorder::Open(const std::string& path, const RecordingHeader& header) {
    // Finishes any earlier recording first. Its result is dropped here, so a caller who needs it
    // must call Close() before reopening.
    Close();
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) return false;
    failed_ = false;
    anyFrame_ = false;
    const std::string line = header.ToJson() + "\n";
    if (std::fputs(line.c_str(), file_.get()) < 0) failed_ = true;
    return !failed_;
}

void FrameRecorder::Note(const Clock& clock, float realSeconds, const InputState& input) {
    if (!file_) return;
    RecordedFrame f;
    // The frame has not run yet, so the clock still holds the number of the one before: 0 gives
    // "f":1.
    f.frame = clock.frame + 1;
    f.step = clock.step;
    f.realTime = clock.realTime;
    f.realSeconds = realSeconds;
    // The first frame always carries its input, since the reader has nothing earlier to take it
    // from.
    f.inputChanged = !anyFrame_ || !SameInput(input, last_);
    if (f.inputChanged) {
        f.input = input;
        last_ = input;
    }
    anyFrame_ = true;
    const std::string line = FrameToJson(f) + "\n";
    // Only the first failure sets the reason, so later ones cannot replace the original cause.
    if (std::fputs(line.c_str(), file_.get()) < 0 && !failed_) {
        failed_ = true;
        reason_ = std::strerror(errno);
    }
}

// The digest is put between the quotes unescaped, so it must hold no quotes, backslashes or
// control characters.
void FrameRecorder::NoteDigest(uint64_t frame, const std::string& digest) {
    if (!file_) return;
    const std::string line = "{\"f\":" + std::to_string(frame) + ",\"digest\":\"" + digest + "\"}\n";
    if (std::fputs(line.c_str(), file_.get()) < 0 && !failed_) {
        failed_ = true;
        reason_ = std::strerror(errno);
    }
}

bool FrameRecorder::Close() {
    if (!file_) return !failed_;
    if (std::fflush(file_.get()) != 0) failed_ = true;
    // Buffered data may only reach the disk here, so this result counts too. release() gives up
    // ownership first, or the deleter would close the file a second time.
    if (std::fclose(file_.release()) != 0) failed_ = true;
    return !failed_;
}

bool FrameReplayer::ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file_.get())) != EOF) {
        if (c == '\n') break;
        // No line a recorder writes comes near this; an endless one (a device, a damaged file)
        // is refused before it fills the memory.
        if (line.size() >= MAX_LINE_BYTES) {
            // The refused line is not counted in lineNumber_, which is why the error messages add
            // 1.
            overlong_ = true;
            return false;
        }
        line += static_cast<char>(c);
    }
    // Only an empty read at end of file is the end; a last line without a newline is still
    // returned.
    if (c == EOF && line.empty()) return false;
    ++lineNumber_;
    return true;
}

bool FrameReplayer::CheckDigest(uint64_t frame, const std::string& digest, std::string& error) {
    // With no digest waiting for this frame there is nothing to compare, and that passes. A digest
    // is known only once Next() has read past its line, and it is used up by one check.
    if (digest_.empty() || digestFrame_ != frame) return true;
    const bool same = digest == digest_;
    digest_.clear();
    if (same) return true;
    error = "the run's state parted from the recording's by frame " + std::to_string(frame) +
            " (the state digest differs: another seed, other saves or another game)";
    return false;
}

FrameReplayer::OpenResult FrameReplayer::Open(const std::string& path, const std::string& build, std::string& error) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    framesRead_ = 0;
    lineNumber_ = 0;
    input_ = InputState{};
    if (!file_) {
        error = "cannot read " + path;
        return OpenResult::Unreadable;
    }
    std::string line;
    if (!ReadLine(line) || !RecordingHeader::Parse(line, header_) || !header_.Has("build")) {
        error = overlong_ ? path + " is not a recording (its first line is longer than any header)"
                          : path + " is not a recording (its first line is no header with a build)";
        return OpenResult::Unreadable;
    }
    if (header_.Get("build") != build) {
        error = path + " was recorded by another build (" + header_.Get("build") + "); this is " + build +
                ", so it cannot repeat that run";
        return OpenResult::OtherBuild;
    }
    return OpenResult::Ok;
}

bool FrameReplayer::Next(const Clock& clock, float& realSeconds, InputState& input, std::string& error) {
    error.clear();
    if (!file_) return false;
    std::string line;
    if (!ReadLine(line)) {
        if (overlong_) error = "line " + std::to_string(lineNumber_ + 1) + " of the recording is longer than any frame";
        return false;
    }
    // A digest line belongs to the frame before it; it is checked once that frame has run.
    if (line.find("\"digest\"") != std::string::npos) {
        json::Value v;
        if (!json::Parse(line, v) || v.kind != json::Value::Kind::Object) {
            error = "line " + std::to_string(lineNumber_) + " of the recording is not a digest";
            return false;
        }
        digestFrame_ = static_cast<uint64_t>(v.IntOr("f", 0));
        // Stored before the following line is read, so a digest that ends the file can still be
        // checked after Next() returns false. Only one digest line may stand between two frames; a
        // second would be parsed as a frame and refused.
        digest_ = v.StringOr("digest", "");
        if (!ReadLine(line)) {
            if (overlong_) error = "line " + std::to_string(lineNumber_ + 1) + " of the recording is longer than any frame";
            return false;
        }
    }
    RecordedFrame f;
    if (!ParseFrame(line, f, input_)) {
        error = "line " + std::to_string(lineNumber_) + " of the recording is not a frame";
        return false;
    }
    ++framesRead_;
    // Exact equality on the real time works because 17 digits restore the same double. With
    // clock.frame at 41, the line must say 42.
    if (f.step != clock.step || f.realTime != clock.realTime || f.frame != clock.frame + 1) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "the run left the recording at frame %" PRIu64 ": recorded step %" PRIu64
                      " at real time %.17g, the run is at step %" PRIu64 " at %.17g",
                      f.frame, f.step, f.realTime, clock.step, clock.realTime);
        error = buf;
        return false;
    }
    // Kept only after the clock check, as the base for the next line that has no input.
    input_ = f.input;
    realSeconds = f.realSeconds;
    // Every field, every frame: the engine may have touched its copy since the last one.
    input.pointerDown = input_.pointerDown;
    input.pointerPressed = input_.pointerPressed;
    input.pointerReleased = input_.pointerReleased;
    input.pointerPosition = input_.pointerPosition;
    input.screenSize = input_.screenSize;
    input.keysPressed = input_.keysPressed;
    return true;
}

}  // namespace eng
