#include "app/showcase/showcase_scene.hpp"

#include <memory>

#include "app/showcase/showcase_coins.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "app/showcase/showcase_table.hpp"
#include "app/showcase/showcase_ui.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/media/scene_context.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"

namespace showcase {
namespace {

using namespace layout;

void BuildCameraAndLight(eng::Scene& scene) {
    eng::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition(kCameraPosition);
    camera.SetEulerAngles(kCameraEuler);
    auto& settings = camera.AddComponent<eng::CameraComponent>();
    settings.fieldOfView = kCameraFov;
    settings.nearPlane = 0.5f;
    settings.farPlane = 60.0f;
    settings.clearColor = kClearColor;

    // Steeply from above and behind the player's right shoulder: coin faces catch the light and
    // the heap's shadow falls across the field to the screen's right, where it can be seen.
    eng::GameObject& light = scene.CreateObject("Light");
    light.SetEulerAngles(eng::vec3(62.0f, 229.0f, 0.0f));
    auto& l = light.AddComponent<eng::LightComponent>();
    l.color = eng::vec3(1.05f, 1.0f, 0.92f);
    l.ambient = eng::vec3(0.42f, 0.4f, 0.5f);
}

// Only the effects the showcase plays are made (the full set and the music take much longer), once
// per engine.
void BuildSoundObject(eng::Scene& scene) {
    auto& se = scene.CreateObject(game::SE::OBJECT_NAME).AddComponent<game::SE>();
    eng::audio::AudioDevice* device = scene.GetEngine().Audio();
    if (!device) return;
    se.audioClips.assign(game::SE::SE_COUNT, 0);
    se.audioClips[game::SE::SE_COIN_INSERT] = scene.GetEngine().Clips().Get("showcase:coin_insert", [device] {
        return device->CreateClip(game::assets::SynthesizeEffect(game::assets::SoundEffect::CoinInsert));
    });
}

}  // namespace

void BuildShowcaseScene(eng::Scene& scene, int extraCoins) {
    // The game's components it borrows (the sound-effect player, the counters) expect a game
    // context. The showcase shares no state with anything, so each scene gets a session of its own,
    // freed after the context (services go in reverse order).
    game::InstallGameContext(scene, scene.Services().Own(std::make_unique<game::GameSession>()));
    BuildCameraAndLight(scene);
    BuildTable(scene);
    CoinTint& tint = BuildCoins(scene, extraCoins);
    BuildUi(scene, tint);
    BuildSoundObject(scene);
}

void RegisterShowcaseScene(eng::Engine& engine, int extraCoins) {
    engine.RegisterScene(SHOWCASE_SCENE, [extraCoins](eng::Scene& scene) { BuildShowcaseScene(scene, extraCoins); });
}

}  // namespace showcase
