#include "game/state/event_log.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.hpp"
#include "game/state/event_file.hpp"

namespace game {

namespace {

void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                // JSON forbids raw control characters in strings. The unsigned comparison keeps
                // bytes from 0x80 up, such as those of UTF-8 text, out of this branch where char
                // is signed.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double v) {
    // JSON has no NaN or infinity; a broken value must not break every reader of the log.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Ten significant digits: 0.1 is written as 0.1, without the tail of its binary form.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    out += buf;
}

}  // namespace

EventLine::~EventLine() {
    if (!log_) return;
    text_ += '}';
    log_->Emit(text_);
}

void EventLine::Key(std::string_view key) {
    text_ += ',';
    // Every line begins with these; a field of the same name would make the line's own type
    // ambiguous to every reader that keeps the last of two equal keys. Such a field is written
    // with a leading underscore instead.
    if (key == "step" || key == "time" || key == "type") {
        std::string renamed = "_";
        renamed += key;
        AppendEscaped(text_, renamed);
    } else {
        AppendEscaped(text_, key);
    }
    text_ += ':';
}

EventLine& EventLine::Int(std::string_view key, int64_t value) {
    // A line without a log ignores its fields, here and in the other field methods.
    if (!log_) return *this;
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

EventLine& EventLine::Num(std::string_view key, double value) {
    if (!log_) return *this;
    Key(key);
    AppendNumber(text_, value);
    return *this;
}

EventLine& EventLine::Str(std::string_view key, std::string_view value) {
    if (!log_) return *this;
    Key(key);
    AppendEscaped(text_, value);
    return *this;
}

EventLine& EventLine::Bool(std::string_view key, bool value) {
    if (!log_) return *this;
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

bool EventLog::OpenFile(const std::string& path) {
    // Drops any earlier sink or file first, so an event goes to one destination, not both.
    Close();
    open_ = file_.Open(path);
    return open_;
}

void EventLog::OpenSink(Sink sink) {
    Close();
    sink_ = std::move(sink);
    // An empty function leaves the log closed.
    open_ = static_cast<bool>(sink_);
}

bool EventLog::Close() {
    // Taken before the rest is reset, so the caller learns whether the file is complete.
    const bool whole = file_.Close();
    sink_ = nullptr;
    open_ = false;
    return whole;
}

EventLine EventLog::Begin(std::string_view type) {
    std::string text = "{\"step\":";
    // Without a clock, events carry step 0 and time 0.
    text += std::to_string(clock_ ? clock_->step : 0);
    text += ",\"time\":";
    AppendNumber(text, clock_ ? clock_->GameTime() : 0.0);
    text += ",\"type\":";
    AppendEscaped(text, type);
    return EventLine(*this, std::move(text));
}

void EventLog::Emit(const std::string& line) {
    file_.WriteLine(line);
    if (sink_) sink_(line);
}

}  // namespace game
