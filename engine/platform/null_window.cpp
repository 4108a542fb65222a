/*
 * Clears the per-frame input, then applies the script events due at the virtual time Advance has
 * reached.
 */
#include "engine/platform/null_window.hpp"

namespace eng {

void NullWindow::PollEvents(InputState& input) {
    input.pointerPressed = false;
    input.pointerReleased = false;
    input.keysPressed.clear();
    input.screenSize = screenSize_;
    script_.ApplyDue(now_, input);
    if (quit_) input.quitRequested = true;
}

}  // namespace eng
