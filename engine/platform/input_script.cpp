/*
 * Turns a text script into time-sorted events and feeds them into an InputState as the caller's
 * clock passes them. Parse reads one event a line and hands the list to the constructor, which
 * sorts it. ApplyDue then walks it with a cursor that only moves forward, so no event is applied
 * twice. It sets the pressed, released and key entries but never clears them; the caller does that
 * before each poll, as NullWindow does.
 */
#include "engine/platform/input_script.hpp"

#include <algorithm>
#include <sstream>

namespace eng {
namespace {

std::optional<Key> KeyNamed(const std::string& name) {
    if (name == "escape") return Key::Escape;
    if (name == "f11") return Key::F11;
    if (name == "space") return Key::Space;
    if (name == "enter") return Key::Enter;
    return std::nullopt;
}

}  // namespace

InputScript::InputScript(std::vector<ScriptedInput> events) : events_(std::move(events)) {
    // ApplyDue stops at the first event not yet due, so it relies on this order. The sort is
    // stable so that a down and an up at the same time stay in script order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    std::vector<ScriptedInput> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "input script line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        ScriptedInput e;
        std::string word;
        if (!(in >> e.time)) {
            // No time could be read: that is fine for a blank or comment-only line, including one
            // holding just the \r of a Windows line end.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a time");
        }
        if (!(in >> word)) return fail("expected an event after the time");
        if (word == "down" || word == "move" || word == "up") {
            e.kind = word == "down" ? ScriptedInput::Kind::PointerDown
                     : word == "up" ? ScriptedInput::Kind::PointerUp
                                    : ScriptedInput::Kind::PointerMove;
            if (!(in >> e.position.x >> e.position.y)) return fail("expected x and y after '" + word + "'");
        } else if (word == "key") {
            std::string name;
            in >> name;
            std::optional<Key> key = KeyNamed(name);
            // A missing name ends up here too, as an empty string.
            if (!key) return fail("unknown key '" + name + "'");
            e.kind = ScriptedInput::Kind::KeyPress;
            e.key = *key;
        } else if (word == "quit") {
            e.kind = ScriptedInput::Kind::Quit;
        } else {
            return fail("unknown event '" + word + "'");
        }
        if (in >> word) return fail("unexpected '" + word + "'");
        events.push_back(e);
    }
    return InputScript(std::move(events));
}

void InputScript::ApplyDue(double now, InputState& input) {
    // Events due in one poll merge: a down at 0.50 and an up at 0.55, polled at 0.60, leave
    // pressed and released both true and pointerDown false.
    while (next_ < events_.size() && events_[next_].time <= now) {
        const ScriptedInput& e = events_[next_++];
        switch (e.kind) {
        case ScriptedInput::Kind::PointerDown:
            input.pointerPosition = e.position;
            // A second down while held moves the pointer but is not a new press.
            if (!input.pointerDown) input.pointerPressed = true;
            input.pointerDown = true;
            break;
        case ScriptedInput::Kind::PointerMove:
            input.pointerPosition = e.position;
            break;
        case ScriptedInput::Kind::PointerUp:
            input.pointerPosition = e.position;
            if (input.pointerDown) input.pointerReleased = true;
            input.pointerDown = false;
            break;
        case ScriptedInput::Kind::KeyPress:
            input.keysPressed.push_back(e.key);
            break;
        case ScriptedInput::Kind::Quit:
            input.quitRequested = true;
            break;
        }
    }
}

}  // namespace eng
