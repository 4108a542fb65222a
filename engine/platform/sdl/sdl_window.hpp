#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (the API WebGL2 offers, so the web build
// runs the same renderer), the GL renderer drawing into it, and SDL's events turned into
// InputState. Free of SDL headers so the app needs no SDL include paths.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/window.hpp"

namespace eng {

struct SdlWindowOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Coin Carnival";
    bool fullscreen = false;
    bool vsync = true;
    // SDL falls back to drawing off screen when there is no display. That suits a screenshot;
    // a window meant for a player must say it cannot be shown instead of running unseen.
    bool offscreenWithoutDisplay = false;
    // Draw at the display's full pixel density. A browser canvas turns it off and sizes its drawable
    // through Window::Resize instead, so the device pixel ratio can be capped.
    bool highDpi = true;
};

// Null, with the reason in `error`, when there is no display (unless drawing off screen is
// allowed) or no GL ES 3.0.
std::unique_ptr<Window> CreateSdlWindow(const SdlWindowOptions& options, std::string* error);

}  // namespace eng
