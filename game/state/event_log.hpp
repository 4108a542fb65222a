#pragma once
// Machine-readable record of what happened in a run: one JSON object per line, each with the
// physics step, the game time and a type, plus fields of its own. Balance studies and tests read
// it; when nobody opened it, recording an event costs one branch. The run's session owns the one
// log; components reach it through their scene's context.
//
//   Ctx(*this).events.Record("coin.lost").Str("where", "left");
//   Ctx(*this).events.Record("jackpot.start").Int("amount", 500);
//
// The line is written when the returned EventLine goes out of scope. A field may not be called
// "step", "time" or "type" (it is written as "_type" and so on).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/state/event_file.hpp"

namespace eng {
struct Clock;
}

namespace game {

class EventLog;

class EventLine {
public:
    EventLine() = default;  // inactive: every call is a no-op
    EventLine(const EventLine&) = delete;
    EventLine& operator=(const EventLine&) = delete;
    EventLine(EventLine&& o) noexcept : log_(o.log_), text_(std::move(o.text_)) { o.log_ = nullptr; }
    ~EventLine();

    EventLine& Int(std::string_view key, int64_t value);
    EventLine& Num(std::string_view key, double value);
    EventLine& Str(std::string_view key, std::string_view value);
    EventLine& Bool(std::string_view key, bool value);

private:
    friend class EventLog;
    EventLine(EventLog& log, std::string text) : log_(&log), text_(std::move(text)) {}
    void Key(std::string_view key);

    EventLog* log_ = nullptr;  // null: inactive
    std::string text_;
};

class EventLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends lines to a file (created anew); false when it cannot be opened (see FileError()).
    bool OpenFile(const std::string& path);
    // Hands every line to `sink` (tests keep them in memory).
    void OpenSink(Sink sink);
    // False when the file could not be written completely (see FileError()).
    bool Close();
    // Why the file is incomplete (cannot be opened, written or closed), or empty; kept after
    // Close() until the next OpenFile().
    const std::string& FileError() const { return file_.Error(); }
    bool IsOpen() const { return open_; }

    // Where "step" and "time" come from; without a clock both are 0.
    void AttachClock(const eng::Clock* clock) { clock_ = clock; }

    EventLine Record(std::string_view type) {
        if (!open_) return EventLine();
        return Begin(type);
    }

private:
    friend class EventLine;
    EventLine Begin(std::string_view type);
    void Emit(const std::string& line);

    bool open_ = false;
    const eng::Clock* clock_ = nullptr;
    EventFile file_;
    Sink sink_;
};

}  // namespace game
