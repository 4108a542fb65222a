// The showcase: opens a window on the real renderer and shows the carnival table.
//   cc_showcase [--window WxH] [--fullscreen] [--no-vsync] [--mute]
//               [--screenshot FILE [--frames N]] [--coins N]
// With --screenshot it draws N frames (default 3) at a fixed 60 Hz time step, writes the last one
// as a PNG and exits, saying how long the frames took. --coins adds N loose coins for stress runs. Escape quits, F11 toggles fullscreen, the round button plays a clink.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/showcase/clink_sound.hpp"
#include "app/showcase/showcase_scene.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/audio/openal/openal_audio.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/platform/window_size.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/assets/png.hpp"
#include "engine/ui/canvas_mapping.hpp"

namespace {

struct Options {
    eng::SdlWindowOptions window;
    std::string screenshot;
    int frames = 3;
    int extraCoins = 0;
    bool mute = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--window") {
            const char* v = value();
            std::optional<glm::ivec2> size = v ? eng::ParseWindowSize(v) : std::nullopt;
            if (!size) return false;
            o.window.size = *size;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            o.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            o.frames = v ? std::atoi(v) : 0;
            if (o.frames < 1) return false;
        } else if (arg == "--coins") {
            const char* v = value();
            o.extraCoins = v ? std::atoi(v) : -1;
            if (o.extraCoins < 0 || o.extraCoins > 100000) return false;
        } else if (arg == "--fullscreen") {
            o.window.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.window.vsync = false;
        } else if (arg == "--mute") {
            o.mute = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--window WxH] [--fullscreen] [--no-vsync] [--mute] [--screenshot FILE [--frames N]] [--coins N]\n",
                     argv[0]);
        return 2;
    }
    options.window.title = "Coin Carnival - showcase";
    const bool capturing = !options.screenshot.empty();
    if (capturing) options.window.vsync = false;

    std::string error;
    std::unique_ptr<eng::Window> window = eng::CreateSdlWindow(options.window, &error);
    if (!window) {
        std::fprintf(stderr, "showcase: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<eng::audio::AudioDevice> audio;
    if (options.mute || capturing) {
        audio = std::make_unique<eng::audio::NullAudio>();
    } else {
        std::string note;
        audio = eng::audio::CreateOpenAlAudioOrNull(&note);
        std::fprintf(stderr, "showcase: %s\n", note.c_str());
    }
    const eng::audio::ClipId clink = audio->CreateClip(showcase::MakeClink());

    eng::render::Renderer& renderer = window->GetRenderer();
    showcase::ShowcaseScene scene(renderer, options.extraCoins);
    eng::render::RenderFrame frame;
    eng::InputState input;
    const double start = window->Now();
    double drawSeconds = 0.0;

    for (int n = 1;; ++n) {
        window->PollEvents(input);
        if (input.quitRequested || input.KeyPressed(eng::Key::Escape)) break;
        if (input.KeyPressed(eng::Key::F11)) window->ToggleFullscreen();

        double time = capturing ? static_cast<double>(n) / 60.0 : window->Now() - start;
        glm::vec2 pointer = eng::ui::CanvasMapping::Fit(input.screenSize).WindowToCanvas(input.pointerPosition);
        if (scene.Update(time, input, pointer)) audio->PlayOneShot(clink, 0.8f, 0.9f + 0.05f * static_cast<float>(n % 5));
        audio->Update();

        const double before = window->Now();
        scene.BuildFrame(frame);
        renderer.Draw(frame);
        if (capturing && n >= options.frames) {
            std::vector<uint8_t> sync = renderer.ReadPixels().pixels;  // waits for the GPU to finish
            drawSeconds += window->Now() - before;
            std::fprintf(stderr, "showcase: %.1f ms a frame over %d frames (build, draw, finish)\n",
                         drawSeconds * 1000.0 / n, n);
            if (!eng::assets::WritePngFile(options.screenshot, renderer.ReadPixels())) {
                std::fprintf(stderr, "showcase: cannot write %s\n", options.screenshot.c_str());
                return 1;
            }
            std::fprintf(stderr, "showcase: %zu coins, wrote %s\n", scene.CoinCount(), options.screenshot.c_str());
            if (auto* gl = dynamic_cast<eng::render::GlRenderer*>(&renderer))
                std::fprintf(stderr, "showcase: %d draw calls (%d for the shadow map), %d instances\n",
                             gl->LastStats().drawCalls, gl->LastStats().shadowDrawCalls, gl->LastStats().instances);
            break;
        }
        window->Present();
        drawSeconds += window->Now() - before;
    }
    return 0;
}
