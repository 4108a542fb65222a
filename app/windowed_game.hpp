#pragma once
// The game in a desktop window: real renderer, audio and input. One call of Tick() is one frame,
// so the same loop can be handed to a browser's frame callback.
#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/render/render_frame.hpp"

namespace eng {
class DeviceServices;
class Engine;
class Window;
namespace audio {
class AudioDevice;
}
}  // namespace eng

namespace game::assets {
struct ArtFonts;
}

namespace app {

class WindowedGame {
public:
    WindowedGame();
    ~WindowedGame();

    // False, with the reason, when there is no display or no OpenGL ES 3.0.
    bool Open(const Options& options, std::string& error);
    // One frame. False once the player has closed the window (or the screenshot is taken).
    bool Tick();
    // Quit callbacks (which save), then the exit status.
    int Close();

private:
    Options options_;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::audio::AudioDevice> audio_;
    std::unique_ptr<eng::DeviceServices> device_;
    std::unique_ptr<game::assets::ArtFonts> fonts_;  // outlives every scene's labels
    std::unique_ptr<eng::Engine> engine_;
    eng::render::RenderFrame frame_;
    double lastTime_ = 0.0;
    int framesDrawn_ = 0;
    int status_ = 0;
};

}  // namespace app
