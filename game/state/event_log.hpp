#pragma once
// Machine-readable record of what happened in a run: one JSON object per line, each with the
// physics step, the game time and a type, plus fields of its own. Balance studies and tests read
// it; when nobody opened it, recording an event costs one branch.
//
//   EventLog::Record("coin.lost").Str("where", "left");
//   EventLog::Record("jackpot.start").Int("amount", 500);
//
// The line is written when the returned EventLine goes out of scope.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
struct Clock;
}

namespace game {

class EventLine {
public:
    EventLine() = default;  // inactive: every call is a no-op
    EventLine(const EventLine&) = delete;
    EventLine& operator=(const EventLine&) = delete;
    EventLine(EventLine&& o) noexcept : active_(o.active_), text_(std::move(o.text_)) { o.active_ = false; }
    ~EventLine();

    EventLine& Int(std::string_view key, int64_t value);
    EventLine& Num(std::string_view key, double value);
    EventLine& Str(std::string_view key, std::string_view value);
    EventLine& Bool(std::string_view key, bool value);

private:
    friend class EventLog;
    explicit EventLine(std::string text) : active_(true), text_(std::move(text)) {}
    void Key(std::string_view key);

    bool active_ = false;
    std::string text_;
};

class EventLog {
public:
    EventLog() = delete;
    using Sink = std::function<void(const std::string& line)>;

    // Appends lines to a file (created anew); false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    // Hands every line to `sink` (tests keep them in memory).
    static void OpenSink(Sink sink);
    static void Close();
    static bool IsOpen() { return open_; }

    // Where "step" and "time" come from; without a clock both are 0.
    static void AttachClock(const eng::Clock* clock) { clock_ = clock; }

    static EventLine Record(std::string_view type) {
        if (!open_) return EventLine();
        return Begin(type);
    }

private:
    friend class EventLine;
    static EventLine Begin(std::string_view type);
    static void Emit(const std::string& line);

    static inline bool open_ = false;
    static inline const eng::Clock* clock_ = nullptr;
};

}  // namespace game
