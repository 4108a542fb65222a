#pragma once
// What every windowed walk of the game's screens stands on: a portrait 540 x 960 window with the
// real renderer, an engine on Bullet drawing into it, and the game's fonts as the UI's defaults.
// Run under a virtual X server that stays between windows (xvfb-run -s -noreset).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "game/assets/art_style.hpp"

namespace test {

// False, with the reason in `error`, when no window can be had; the caller keeps the three in
// its own order of destruction (the engine before the fonts, both before the game's session).
inline bool OpenGameWindow(uint64_t seed, std::unique_ptr<eng::Window>& window,
                           std::unique_ptr<game::assets::ArtFonts>& fonts, std::unique_ptr<eng::Engine>& engine,
                           std::string& error) {
    eng::SdlWindowOptions options;
    options.size = {540, 960};
    options.vsync = false;
    window = eng::CreateSdlWindow(options, &error);
    if (!window) return false;
    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    config.renderer = &window->GetRenderer();
    engine = std::make_unique<eng::Engine>(config);
    fonts = std::make_unique<game::assets::ArtFonts>(game::assets::ArtFonts::Load());
    engine->Ui().SetDefaultFonts({fonts->latin.get(), fonts->japanese.get()});
    engine->Input().screenSize = glm::vec2(540.0f, 960.0f);
    return true;
}

}  // namespace test
