#pragma once
// The platform window: events in, frames out. The null window of headless runs has no display.
#include <memory>
#include <string>

#include "engine/platform/input.hpp"
#include "engine/render/render_frame.hpp"

namespace eng {

class Window {
public:
    virtual ~Window() = default;
    // Reads pending events into `input` (clearing last frame's edges first).
    virtual void PollEvents(InputState& input) = 0;
    virtual void Present() = 0;
    virtual void ToggleFullscreen() {}
    // Sets the drawable's size in pixels, for hosts that size it themselves (a browser page sizes
    // its canvas from the layout and the device pixel ratio); desktop windows follow their frame.
    virtual void Resize(glm::ivec2 /*pixels*/) {}
    virtual render::Renderer& GetRenderer() = 0;
    // Seconds since some fixed point, monotonic.
    virtual double Now() const = 0;
};

}  // namespace eng
