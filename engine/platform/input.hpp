#pragma once
// Pointer and keyboard state for one frame. Touch is the primary pointer where present; the mouse
// stands in for it on desktops. Positions are window pixels with the origin at the bottom left.
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class Key { Escape, F11, Space, Enter, Other };

struct InputState {
    bool pointerDown = false;         // held now
    bool pointerPressed = false;      // went down this frame
    bool pointerReleased = false;     // went up this frame
    glm::vec2 pointerPosition{0.0f};  // pixels, origin bottom-left
    glm::vec2 screenSize{540.0f, 960.0f};
    std::vector<Key> keysPressed;     // went down this frame
    bool quitRequested = false;

    bool KeyPressed(Key k) const {
        for (Key p : keysPressed)
            if (p == k) return true;
        return false;
    }
};

}  // namespace eng
