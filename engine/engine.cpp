/*
 * Runs the game loop and owns the current scene. Frame turns real time into whole fixed steps,
 * then handles UI input and per-frame scene work, and last applies a scene change requested
 * meanwhile; BuildFrame draws from the state this leaves. Physics settings are kept here as well
 * as sent to the live world, so that the world of a later scene can be given the same ones.
 */
#include "engine/engine.hpp"

#include <cassert>
#include <stdexcept>

#include "engine/platform/device.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), ui_(config_.renderer) {
    if (!config_.makeWorld) throw std::invalid_argument("Engine needs a physics world factory");
    if (!config_.device) {
        ownDevice_ = std::make_unique<HeadlessDevice>();
        config_.device = ownDevice_.get();
    }
    for (auto& row : layerCollide_)
        for (bool& c : row) c = true;
}

Engine::~Engine() {
    // The scene's components may still refer to services the app owns; drop it first.
    scene_.reset();
}

void Engine::SetGravity(vec3 g) {
    physics_.gravity = g;
    if (scene_) scene_->Physics().SetGravity(g);
}

void Engine::SetSolverIterations(int iterations) {
    physics_.solverIterations = iterations;
    if (scene_) scene_->Physics().SetSolverIterations(iterations);
}

void Engine::SetLayerCollision(int a, int b, bool collide) {
    // Both halves are written so the table stays symmetric; ApplySceneChange relies on that when
    // it reads only the pairs with b >= a.
    layerCollide_[a][b] = layerCollide_[b][a] = collide;
    if (scene_) scene_->Physics().SetLayerCollision(a, b, collide);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("No scene named \"" + name + "\"");
    // A second request within the same frame replaces the first.
    pendingScene_ = name;
    if (!inFrame_) ApplySceneChange();
}

void Engine::ApplySceneChange() {
    if (pendingScene_.empty()) return;
    // Taking the name also clears it, so the next frame does not load the scene again.
    const std::string name = std::exchange(pendingScene_, {});
    ui_.Reset();
    scene_.reset();  // the old scene ends before the new one wakes
    auto world = config_.makeWorld();
    world->SetGravity(physics_.gravity);
    world->SetSolverIterations(physics_.solverIterations);
    for (int a = 0; a < LayerRegistry::kCount; ++a)
        for (int b = a; b < LayerRegistry::kCount; ++b)
            if (!layerCollide_[a][b]) world->SetLayerCollision(a, b, false);
    // scene_ is set before the builder runs, so what the builder calls can reach it through
    // CurrentScene().
    scene_ = std::make_unique<Scene>(*this, name, std::move(world));
    builders_.at(name)(*scene_);
}

void Engine::Frame(float realSeconds) {
    inFrame_ = true;
    ++clock_.frame;
    clock_.realDelta = realSeconds;
    clock_.realTime += realSeconds;
    if (scene_) scene_->RunPendingStarts();

    // Starting from an empty accumulator, a 0.05 s frame at scale 1 runs two steps and leaves 0.01
    // s, which Alpha() reports as 0.5.
    clock_.accumulator += static_cast<double>(realSeconds) * clock_.timeScale;
    int steps = 0;
    // The tolerance keeps 3 frames of 1/150 s from leaving a step behind through rounding.
    constexpr double kTolerance = 1e-9;
    while (clock_.accumulator + kTolerance >= Clock::kStepD && steps < clock_.maxStepsPerFrame) {
        clock_.accumulator -= Clock::kStepD;
        // The tolerance can admit a step slightly early; this keeps the remainder, and so Alpha(),
        // from going negative.
        if (clock_.accumulator < 0.0) clock_.accumulator = 0.0;
        Step();
        ++steps;
    }
    // Over the clamp: drop the game time this frame could not run rather than spiral.
    if (clock_.accumulator >= Clock::kStepD) clock_.accumulator = 0.0;

    if (scene_) {
        ui_.ProcessInput(*scene_, input_);
        scene_->Frame();
        scene_->FreeDestroyed();
    }
    inFrame_ = false;
    ApplySceneChange();
}

void Engine::BuildFrame(render::RenderFrame& frame) {
    frame.Clear();
    if (!scene_) return;
    BuildRenderFrame(*scene_, clock_.Alpha(), frame);
    ui_.Build(*scene_, frame);
}

void Engine::Step() {
    ++clock_.step;
    if (scene_) scene_->Step();
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the scene is told, so a Quit() made from a component's callback returns at once.
    quit_ = true;
    if (scene_) scene_->Quit();
}

void Engine::Pause(bool paused) {
    if (paused == paused_ || quit_) return;
    paused_ = paused;
    if (scene_) scene_->Pause(paused);
}

}  // namespace eng
