/*
 * Runs the showcase in a desktop window around a single engine. Open has to succeed before the
 * first Tick: it makes the window, the audio, the device, the engine, the fonts and the scene in
 * that order, because the engine is given pointers to the first three and the scene needs the
 * rest. Each Tick polls input, advances the engine, draws the frame it builds and then presents it
 * or, at the end of a capture, saves it as a PNG. Close hands back the exit status, which turns to
 * 1 when that PNG cannot be written.
 */
#include "app/showcase/showcase_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/showcase/showcase_scene.hpp"
#include "engine/assets/png.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/audio/openal/openal_audio.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/sdl/sdl_device.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "game/assets/art_style.hpp"

namespace showcase {
namespace {

// Seconds since the last call with the same mark, which it then moves on.
double Lap(std::chrono::steady_clock::time_point& mark) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

}  // namespace

ShowcaseApp::ShowcaseApp() = default;

ShowcaseApp::~ShowcaseApp() {
    engine_.reset();  // the scene's components refer to the window's renderer, the audio and the fonts
}

bool ShowcaseApp::Open(const AppOptions& options, std::string& error) {
    options_ = options;
    // One mark runs through the whole of Open, so each Lap charges a stage with just the time
    // since the stage before it.
    auto mark = std::chrono::steady_clock::now();
    const bool capturing = !options.screenshot.empty();
    eng::SdlWindowOptions w;
    w.size = options.window;
    w.title = "Coin Carnival - showcase";
    w.fullscreen = options.fullscreen;
    // A capture steps by a constant, so waiting for the display would only slow it down and
    // inflate the measured frame time, which includes Present.
    w.vsync = options.vsync && !capturing;
    window_ = eng::CreateSdlWindow(w, &error);
    if (!window_) return false;
    startup_.window = Lap(mark);

    // A capture is silent whatever `mute` says. A note from the OpenAL call is only printed, and
    // Open carries on.
    if (options.mute || capturing) {
        audio_ = std::make_unique<eng::audio::NullAudio>();
    } else {
        std::string note;
        audio_ = eng::audio::CreateOpenAlAudioOrNull(&note);
        if (!note.empty()) std::fprintf(stderr, "showcase: %s\n", note.c_str());
    }
    device_ = eng::CreateSdlDevice("CoinCarnival", "CoinCarnival");
    startup_.audio = Lap(mark);

    eng::EngineConfig config;
    config.seed = 1;  // the same heap and the same drops every run
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    // The engine gets plain pointers; window_, audio_ and device_ stay the owners and have to
    // outlive it.
    config.renderer = &window_->GetRenderer();
    config.audio = audio_.get();
    config.device = device_.get();
    engine_ = std::make_unique<eng::Engine>(std::move(config));
    fonts_ = std::make_unique<game::assets::ArtFonts>(game::assets::ArtFonts::Load());
    engine_->Ui().SetDefaultFonts({fonts_->latin.get(), fonts_->japanese.get()});
    startup_.fonts = Lap(mark);
    RegisterShowcaseScene(*engine_, options.extraCoins);
    engine_->LoadScene(SHOWCASE_SCENE);
    startup_.scene = Lap(mark);
    // Read after loading, so the first Tick does not count start-up as elapsed time.
    lastTime_ = window_->Now();
    return true;
}

bool ShowcaseApp::Tick() {
    eng::InputState& input = engine_->Input();
    window_->PollEvents(input);
    if (input.quitRequested || input.KeyPressed(eng::Key::Escape)) return false;
    if (input.KeyPressed(eng::Key::F11)) window_->ToggleFullscreen();

    const bool capturing = !options_.screenshot.empty();
    const double now = window_->Now();
    // Screenshots step a fixed 60 Hz so they are the same every run; a long stall (a dragged
    // window) is clamped so the heap does not try to catch up seconds at once.
    const double dt = capturing ? 1.0 / 60.0 : std::clamp(now - lastTime_, 0.0, 0.25);
    // Moves to the real time even when dt was clamped: after a 3 s stall the engine gets 0.25 s,
    // and the other 2.75 s are dropped, not owed to later ticks.
    lastTime_ = now;

    const double before = window_->Now();
    engine_->Frame(static_cast<float>(dt));
    audio_->Update();
    engine_->BuildFrame(frame_);
    eng::render::Renderer& renderer = window_->GetRenderer();
    renderer.Draw(frame_);
    ++framesDrawn_;

    // The count has already gone up, so `frames` of 0 or less still captures one frame.
    if (capturing && framesDrawn_ >= options_.frames) {
        const eng::render::ImageData shot = renderer.ReadPixels();  // waits for the GPU to finish
        drawSeconds_ += window_->Now() - before;
        // A one-frame capture returns before the same line at the end of Tick, so its first-frame
        // time is taken here too.
        if (framesDrawn_ == 1) startup_.firstFrame = drawSeconds_;
        std::fprintf(stderr, "showcase: %.1f ms a frame over %d frames (step, build, draw)\n",
                     drawSeconds_ * 1000.0 / framesDrawn_, framesDrawn_);
        if (auto* gl = dynamic_cast<eng::render::GlRenderer*>(&renderer))
            std::fprintf(stderr, "showcase: %d draw calls (%d for the shadow map), %d instances\n",
                         gl->LastStats().drawCalls, gl->LastStats().shadowDrawCalls, gl->LastStats().instances);
        if (!eng::assets::WritePngFile(options_.screenshot, shot)) {
            std::fprintf(stderr, "showcase: cannot write %s\n", options_.screenshot.c_str());
            // Tick returns false whether or not the write worked; this is how the failure reaches
            // Close.
            status_ = 1;
        }
        return false;
    }
    window_->Present();
    drawSeconds_ += window_->Now() - before;
    if (framesDrawn_ == 1) startup_.firstFrame = drawSeconds_;
    return true;
}

int ShowcaseApp::Close() {
    // Open can fail before there is an engine.
    if (engine_) engine_->Quit();
    return status_;
}

}  // namespace showcase
