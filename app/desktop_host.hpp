#pragma once
// Runs an engine in a desktop window: the SDL window's GL renderer, OpenAL (or silence), the
// device's services and the game's fonts, one scene loaded by name, and one Tick() per frame, so
// the same loop can later be handed to a browser's frame callback. The game and the showcase both
// run on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/render_frame.hpp"

namespace eng {
class DeviceServices;
class Engine;
class FrameRecorder;
class FrameReplayer;
class Window;
namespace audio {
class AudioDevice;
}
}  // namespace eng

namespace game::assets {
struct ArtFonts;
}

namespace app {

struct HostOptions {
    std::string title = "Coin Carnival";
    glm::ivec2 window{540, 960};
    bool fullscreen = false;
    bool vsync = true;
    bool mute = false;
    std::optional<uint64_t> seed;  // none: a fresh seed, printed so a run can be replayed
    std::string screenshot;   // draw `frames` frames at a fixed 60 Hz, write this PNG, quit
    int frames = 120;
    bool quitOnEscape = false;  // the game leaves Escape to its menu
    // Opened instead of the first scene when the game has no scene of that name.
    std::string fallbackScene;
    bool highDpi = true;        // false: the host sizes the drawable itself (Window::Resize)
    // The device services; null: SDL's (the system's language, browser and per-user folder).
    std::function<std::unique_ptr<eng::DeviceServices>()> makeDevice;
    // Write every frame down, or take every frame's time and input from a recording instead of
    // the clock and the devices (the window's close still works).
    eng::FrameRecorder* recorder = nullptr;
    eng::FrameReplayer* replayer = nullptr;
    // The run's state digest, noted by a recording and checked by a replay every
    // `digestEveryFrames` frames; empty: none.
    std::function<std::string()> digest;
    uint64_t digestEveryFrames = 60;
};

// Where start-up time goes, in seconds.
struct StartupTimes {
    double window = 0.0;      // SDL, the GL context and the renderer's shaders
    double audio = 0.0;
    double fonts = 0.0;
    double scene = 0.0;       // building the first scene: meshes, pictures, sounds, bodies
    double firstFrame = 0.0;  // the first frame: steps, UI text, drawing
};

class DesktopHost {
public:
    using RegisterScenes = std::function<void(eng::Engine&)>;

    DesktopHost();
    ~DesktopHost();

    // False, with the reason, when there is no display, no OpenGL ES 3.0 or no such scene.
    bool Open(const HostOptions& options, const RegisterScenes& registerScenes, const std::string& firstScene,
              std::string& error);
    // One frame. False once the window is closed or the screenshot is taken.
    bool Tick();
    // Quit callbacks (which save), then the exit status.
    int Close();

    eng::Engine& GetEngine() { return *engine_; }
    eng::Window& GetWindow() { return *window_; }
    eng::DeviceServices& Device() { return *device_; }
    int FramesDrawn() const { return framesDrawn_; }
    const StartupTimes& Startup() const { return startup_; }
    // "first frame drawn N ms after the process started (window …, audio …, fonts …, scene …,
    // first frame … ms)", for the start-up figures.
    std::string StartupLine() const;
    // Mean milliseconds a frame took to step, build and draw, over the frames so far.
    // Seconds the last Tick() spent in the engine's Frame(): the physics steps and the game logic.
    double LastEngineSeconds() const { return lastEngineSeconds_; }
    double MeanFrameMs() const { return framesDrawn_ ? drawSeconds_ * 1000.0 / framesDrawn_ : 0.0; }
    // Where a replay left its recording; empty while it follows it.
    const std::string& ReplayError() const { return replayError_; }
    // The run's state digest for record and replay (see HostOptions::digest), once the engine
    // and its scenes exist.
    void SetDigest(std::function<std::string()> digest) { options_.digest = std::move(digest); }

private:
    HostOptions options_;
    uint64_t lastDigestFrame_ = 0;
    std::string lastDigest_;  // the run's last digest, for a replay to compare
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::audio::AudioDevice> audio_;
    std::unique_ptr<eng::DeviceServices> device_;
    std::unique_ptr<game::assets::ArtFonts> fonts_;  // outlives every scene's labels
    std::unique_ptr<eng::Engine> engine_;
    eng::render::RenderFrame frame_;
    double lastTime_ = 0.0;
    double drawSeconds_ = 0.0;
    double lastEngineSeconds_ = 0.0;
    StartupTimes startup_;
    int framesDrawn_ = 0;
    int status_ = 0;
    std::string replayError_;
};

}  // namespace app
