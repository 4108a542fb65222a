#pragma once
// The window of headless runs: no display, a null renderer, and a virtual clock the driver moves
// on, so a run takes the same steps however fast the machine is. Input comes from a script.
#include "engine/platform/input_script.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/null_renderer.hpp"

namespace eng {

class NullWindow : public Window {
public:
    explicit NullWindow(glm::vec2 screenSize = {540.0f, 960.0f}) : screenSize_(screenSize) {}

    void PollEvents(InputState& input) override;
    void Present() override { ++presented_; }
    void ToggleFullscreen() override { fullscreen_ = !fullscreen_; }
    render::Renderer& GetRenderer() override { return renderer_; }
    double Now() const override { return now_; }

    void Advance(double seconds) { now_ += seconds; }
    void SetInputScript(InputScript script) { script_ = std::move(script); }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    void RequestQuit() { quit_ = true; }

    render::NullRenderer& Null() { return renderer_; }
    int PresentedFrames() const { return presented_; }
    bool Fullscreen() const { return fullscreen_; }

private:
    render::NullRenderer renderer_;
    InputScript script_;
    glm::vec2 screenSize_;
    double now_ = 0.0;
    int presented_ = 0;
    bool fullscreen_ = false;
    bool quit_ = false;
};

}  // namespace eng
