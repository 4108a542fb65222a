#include "game/scenes/scene_registry.hpp"

#include "engine/engine.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/title_scene.hpp"
#include "game/scenes/smart_ball_scene.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_library.hpp"
#include "game/state/globals.hpp"

namespace game {

void DefineGamePhysics(eng::Engine& engine) {
    eng::LayerRegistry& layers = engine.Layers();
    layers.Define(Globals::LAYER_PayoutCoin);
    const int ball = layers.Define(LAYER_FIELD_BALL);
    const int guard = layers.Define(LAYER_THROW_GUARD);
    // The guard exists for thrown coins only; every other layer, including those named later,
    // passes through it.
    for (int other = 0; other < eng::LayerRegistry::kCount; ++other)
        engine.SetLayerCollision(guard, other, other == 0);
    // The smart ball tables' guard stops only balls that have joined the field ("Default"); balls
    // still on their way from the launcher pass it.
    layers.Define(LAYER_SMART_LAUNCH);
    const int smartGuard = layers.Define(LAYER_SMART_GUARD);
    for (int other = 0; other < eng::LayerRegistry::kCount; ++other)
        engine.SetLayerCollision(smartGuard, other, other == 0);
    const int ballSensor = layers.Define(LAYER_BALL_SENSOR);
    for (int other = 0; other < eng::LayerRegistry::kCount; ++other)
        engine.SetLayerCollision(ballSensor, other, other == ball);
    layers.Define(LAYER_GLASS);
    engine.SetGravity(eng::vec3(0.0f, InputCoins::GRAVITY_Y, 0.0f));
}

void RegisterScenes(eng::Engine& engine, GameSession& session) {
    DefineGamePhysics(engine);
    GameSession* shared = &session;
    engine.RegisterScene(TITLE_SCENE, [shared](eng::Scene& scene) { BuildTitleScene(scene, *shared); });
    engine.RegisterScene(MAIN_GAME_SCENE, [shared](eng::Scene& scene) { BuildMainGameScene(scene, *shared); });
    for (int n = 1; n <= smartball::TableCount(); ++n)
        engine.RegisterScene(SmartBallSceneName(n), [shared, n](eng::Scene& scene) { BuildSmartBallScene(scene, *shared, n); });
}

}  // namespace game
