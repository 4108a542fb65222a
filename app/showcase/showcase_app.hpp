#pragma once
// The showcase in a desktop window, run the way the game runs: an engine with the SDL window's GL
// renderer, OpenAL (or silence) and the game's fonts, the scene loaded by name, and one Tick() per
// frame.
#include <memory>
#include <string>

#include <glm/glm.hpp>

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

namespace showcase {

struct AppOptions {
    glm::ivec2 window{540, 960};
    bool fullscreen = false;
    bool vsync = true;
    bool mute = false;
    std::string screenshot;  // draw `frames` frames at a fixed 60 Hz, write this PNG, quit
    int frames = 3;
    int extraCoins = 0;
};

// Where start-up time goes, in seconds, for the start-up figures.
struct StartupTimes {
    double window = 0.0;  // SDL, the GL context and the renderer's shaders
    double audio = 0.0;
    double fonts = 0.0;
    double scene = 0.0;   // building the scene: meshes, pictures, sounds, bodies
    double firstFrame = 0.0;  // the first frame: steps, UI text, drawing
};

class ShowcaseApp {
public:
    ShowcaseApp();
    ~ShowcaseApp();

    // False, with the reason, when there is no display or no OpenGL ES 3.0.
    bool Open(const AppOptions& options, std::string& error);
    // One frame. False once the window is closed (Escape, the close box) or the screenshot is taken.
    bool Tick();
    int Close();

    int FramesDrawn() const { return framesDrawn_; }
    const StartupTimes& Startup() const { return startup_; }

private:
    AppOptions options_;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::audio::AudioDevice> audio_;
    std::unique_ptr<eng::DeviceServices> device_;
    std::unique_ptr<game::assets::ArtFonts> fonts_;  // outlives the scene's labels
    std::unique_ptr<eng::Engine> engine_;
    eng::render::RenderFrame frame_;
    double lastTime_ = 0.0;
    double drawSeconds_ = 0.0;
    StartupTimes startup_;
    int framesDrawn_ = 0;
    int status_ = 0;
};

}  // namespace showcase
