/*
 * Sets up a window, audio, device services, an engine and fonts, then plays the game one frame per
 * call. Open() must succeed before Tick(), which uses the engine and window unchecked, while
 * Close() also works after a failed Open(). Within a tick, window events land in the engine's
 * input, a replayer may replace them and a recorder note them, the engine steps, and the built
 * frame is drawn and then shown or saved as a picture. Failures that end the loop stay in status_
 * or replayError_ for the caller to collect afterwards.
 */
#include "app/desktop_host.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/fresh_seed.hpp"
#include "app/process_clock.hpp"
#include "engine/assets/png.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/audio/openal/openal_audio.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/frame_recording.hpp"
#include "engine/platform/sdl/sdl_device.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "game/assets/art_style.hpp"

namespace app {
namespace {

// Seconds since the last call with the same mark, which it then moves on.
double Lap(std::chrono::steady_clock::time_point& mark) {
    // The steady clock never runs backwards, so a change of the system time cannot give a negative
    // lap.
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members own;
// deleting them needs the full definitions.
DesktopHost::DesktopHost() = default;

DesktopHost::~DesktopHost() {
    engine_.reset();  // the scene's components refer to the window's renderer, the audio and the fonts
}

// When the scene is missing, the window and engine already exist and stay until the host is
// destroyed. Each Lap() charges everything since the previous one, so the start-up figures leave
// no gaps between them.
bool DesktopHost::Open(const HostOptions& options, const RegisterScenes& registerScenes,
                       const std::string& firstScene, std::string& error) {
    options_ = options;
    auto mark = std::chrono::steady_clock::now();
    const bool capturing = !options.screenshot.empty();
    eng::SdlWindowOptions w;
    w.size = options.window;
    w.title = options.title;
    w.fullscreen = options.fullscreen;
    // A capture steps by a fixed time, so waiting for the display would slow it without changing
    // the picture.
    w.vsync = options.vsync && !capturing;
    w.offscreenWithoutDisplay = capturing;  // a screenshot needs no one to look at the window
    w.highDpi = options.highDpi;
    window_ = eng::CreateSdlWindow(w, &error);
    if (!window_) return false;
    startup_.window = Lap(mark);

    if (options.mute || capturing) {
        audio_ = std::make_unique<eng::audio::NullAudio>();
    } else {
        std::string note;
        audio_ = eng::audio::CreateOpenAlAudioOrNull(&note);
        if (!note.empty()) std::fprintf(stderr, "%s: %s\n", options.title.c_str(), note.c_str());
    }
    device_ = options.makeDevice ? options.makeDevice() : eng::CreateSdlDevice("CoinCarnival", "CoinCarnival");
    startup_.audio = Lap(mark);

    const uint64_t seed = options.seed ? *options.seed : FreshSeed();
    if (!options.seed)
        std::fprintf(stderr, "%s: seed %llu\n", options.title.c_str(), static_cast<unsigned long long>(seed));
    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    // The engine gets raw pointers to the renderer, audio and device; this host owns them and must
    // keep them alive as long as engine_.
    config.renderer = &window_->GetRenderer();
    config.audio = audio_.get();
    config.device = device_.get();
    engine_ = std::make_unique<eng::Engine>(std::move(config));
    fonts_ = std::make_unique<game::assets::ArtFonts>(game::assets::ArtFonts::Load());
    engine_->Ui().SetDefaultFonts({fonts_->latin.get(), fonts_->japanese.get()});
    startup_.fonts = Lap(mark);

    registerScenes(*engine_);
    std::string opening = firstScene;
    if (!engine_->HasScene(opening) && !options.fallbackScene.empty()) opening = options.fallbackScene;
    if (!engine_->HasScene(opening)) {
        error = "no scene named " + firstScene;
        return false;
    }
    engine_->LoadScene(opening);
    startup_.scene = Lap(mark);
    // Taken after the scene has loaded; otherwise the first tick would count the loading as game
    // time, up to the clamp's 0.25 s.
    lastTime_ = window_->Now();
    return true;
}

bool DesktopHost::Tick() {
    eng::InputState& input = engine_->Input();
    window_->PollEvents(input);
    // Read before the replayer supplies the frame's input, so closing the window also ends a
    // replay.
    if (input.quitRequested) return false;
    if (options_.quitOnEscape && input.KeyPressed(eng::Key::Escape)) return false;
    if (input.KeyPressed(eng::Key::F11)) window_->ToggleFullscreen();

    const bool capturing = !options_.screenshot.empty();
    const double now = window_->Now();
    // Screenshots step a fixed 60 Hz so they are the same every run; a long stall (a dragged
    // window) is clamped so the game does not try to catch up seconds at once.
    const double dt = capturing ? 1.0 / 60.0 : std::clamp(now - lastTime_, 0.0, 0.25);
    // Time cut off by the clamp is dropped for good: after a 3 s stall the game moves 0.25 s and
    // the other 2.75 s are never played.
    lastTime_ = now;

    float frameSeconds = static_cast<float>(dt);
    if (options_.replayer && !options_.replayer->Next(engine_->GetClock(), frameSeconds, input, replayError_))
        return false;
    // The digest the recording noted after the last frame is read by now.
    if (options_.replayer && !lastDigest_.empty() &&
        !options_.replayer->CheckDigest(lastDigestFrame_, lastDigest_, replayError_))
        return false;
    // Noted before Frame() runs, so the recording holds the time and input this step is about to
    // use, including those a replayer has just supplied.
    if (options_.recorder) {
        options_.recorder->Note(engine_->GetClock(), frameSeconds, input);
        // A recording with a hole is no recording: stop at the first write that failed.
        if (options_.recorder->Failed()) {
            std::fprintf(stderr, "%s: cannot write the recording: %s\n", options_.title.c_str(),
                         options_.recorder->FailureReason().c_str());
            status_ = 1;
            return false;
        }
    }

    const double before = window_->Now();
    engine_->Frame(frameSeconds);
    // With digestEveryFrames at 60 a digest is taken whenever the frame number is a multiple of
    // 60. The test for more than 0 also keeps the remainder from dividing by zero.
    if (options_.digest && (options_.recorder || options_.replayer) && options_.digestEveryFrames > 0 &&
        engine_->GetClock().frame % options_.digestEveryFrames == 0) {
        lastDigestFrame_ = engine_->GetClock().frame;
        lastDigest_ = options_.digest();
        if (options_.recorder) options_.recorder->NoteDigest(lastDigestFrame_, lastDigest_);
    }
    lastEngineSeconds_ = window_->Now() - before;
    audio_->Update();
    engine_->BuildFrame(frame_);
    eng::render::Renderer& renderer = window_->GetRenderer();
    renderer.Draw(frame_);
    ++framesDrawn_;

    // The pixels are read before Present(), since a buffer swap may leave the back buffer
    // undefined. The count is already raised here, so `frames` of 0 or less still captures the
    // first frame.
    if (capturing && framesDrawn_ >= options_.frames) {
        const eng::render::ImageData shot = renderer.ReadPixels();  // waits for the GPU to finish
        drawSeconds_ += window_->Now() - before;
        if (framesDrawn_ == 1) startup_.firstFrame = drawSeconds_;
        std::string error;
        if (!eng::assets::WritePngFile(options_.screenshot, shot, 6, &error)) {
            std::fprintf(stderr, "%s: the screenshot is not written: %s\n", options_.title.c_str(), error.c_str());
            status_ = 1;
        }
        return false;
    }
    window_->Present();
    // Includes Present(), so with vsync the mean frame time can contain the wait for the display.
    drawSeconds_ += window_->Now() - before;
    if (framesDrawn_ == 1) startup_.firstFrame = drawSeconds_;
    return true;
}

std::string DesktopHost::StartupLine() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "first frame drawn %.0f ms after the process started (window %.0f, audio %.0f, fonts %.0f, "
                  "scene %.0f, first frame %.0f ms)",
                  SecondsSinceProcessStart() * 1000.0, startup_.window * 1000.0, startup_.audio * 1000.0,
                  startup_.fonts * 1000.0, startup_.scene * 1000.0, startup_.firstFrame * 1000.0);
    return line;
}

// The engine is null when Open() failed before making it.
int DesktopHost::Close() {
    if (engine_) engine_->Quit();
    return status_;
}

}  // namespace app
