#pragma once
// Timed input for headless runs: a list of pointer and key events, each applied by the first poll
// at or after its time, so a test can press a button at t = 1.5 s without a display.
//
// Text form, one event a line, '#' starts a comment; positions are window pixels, origin bottom-left:
//   0.50 down 270 480
//   0.55 move 280 480
//   0.60 up 280 480
//   1.00 key escape        (escape, f11, space, enter)
//   2.00 quit
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.hpp"

namespace eng {

struct ScriptedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyPress, Quit };
    double time = 0.0;
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};
    Key key = Key::Other;
};

class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<ScriptedInput> events);

    // Parses the text form; on a bad line returns nothing and says which line in `error`.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error = nullptr);

    // Applies every event due by `now` that has not been applied yet, in time order.
    void ApplyDue(double now, InputState& input);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptedInput>& Events() const { return events_; }

private:
    std::vector<ScriptedInput> events_;
    size_t next_ = 0;
};

}  // namespace eng
