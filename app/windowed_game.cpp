#include "app/windowed_game.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/assets/png.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/audio/openal/openal_audio.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/sdl/sdl_device.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "game/assets/art_style.hpp"
#include "game/scenes/scene_registry.hpp"

namespace app {

WindowedGame::WindowedGame() = default;

WindowedGame::~WindowedGame() {
    engine_.reset();  // the scene's components refer to the window's renderer, the audio and the fonts
}

bool WindowedGame::Open(const Options& options, std::string& error) {
    options_ = options;
    const bool capturing = !options.screenshot.empty();
    eng::SdlWindowOptions w;
    w.size = options.window;
    w.fullscreen = options.fullscreen;
    w.vsync = !capturing;
    window_ = eng::CreateSdlWindow(w, &error);
    if (!window_) return false;

    if (options.mute || capturing) {
        audio_ = std::make_unique<eng::audio::NullAudio>();
    } else {
        std::string note;
        audio_ = eng::audio::CreateOpenAlAudioOrNull(&note);
        if (!note.empty()) std::fprintf(stderr, "coin-carnival: %s\n", note.c_str());
    }
    device_ = eng::CreateSdlDevice("CoinCarnival", "CoinCarnival");

    uint64_t seed = options.seed;
    if (seed == 0) seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    std::fprintf(stderr, "coin-carnival: seed %llu\n", static_cast<unsigned long long>(seed));

    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    config.renderer = &window_->GetRenderer();
    config.audio = audio_.get();
    config.device = device_.get();
    engine_ = std::make_unique<eng::Engine>(std::move(config));
    fonts_ = std::make_unique<game::assets::ArtFonts>(game::assets::ArtFonts::Load());
    engine_->Ui().SetDefaultFonts({fonts_->latin.get(), fonts_->japanese.get()});
    game::RegisterScenes(*engine_);
    if (!engine_->HasScene(options.scene)) {
        error = "no scene named " + options.scene;
        return false;
    }
    engine_->LoadScene(options.scene);
    lastTime_ = window_->Now();
    return true;
}

bool WindowedGame::Tick() {
    eng::InputState& input = engine_->Input();
    window_->PollEvents(input);
    if (input.quitRequested) return false;
    if (input.KeyPressed(eng::Key::F11)) window_->ToggleFullscreen();

    const bool capturing = !options_.screenshot.empty();
    const double now = window_->Now();
    // A fixed frame time for screenshots makes them repeatable; a long stall (a dragged window)
    // is clamped so the game does not try to catch up seconds at once.
    const double dt = capturing ? 1.0 / 60.0 : std::clamp(now - lastTime_, 0.0, 0.25);
    lastTime_ = now;

    engine_->Frame(static_cast<float>(dt));
    audio_->Update();
    engine_->BuildFrame(frame_);
    window_->GetRenderer().Draw(frame_);
    ++framesDrawn_;

    if (capturing && framesDrawn_ >= options_.frames) {
        if (!eng::assets::WritePngFile(options_.screenshot, window_->GetRenderer().ReadPixels())) {
            std::fprintf(stderr, "coin-carnival: cannot write %s\n", options_.screenshot.c_str());
            status_ = 1;
        }
        return false;
    }
    window_->Present();
    return true;
}

int WindowedGame::Close() {
    if (engine_) engine_->Quit();
    return status_;
}

}  // namespace app
