/*
 * Wraps an engine on a Bullet physics world so that tests can load a scene and advance it frame by
 * frame.
 */
#include "support/headless_harness.hpp"

namespace test {

HeadlessHarness::HeadlessHarness(uint64_t seed) {
    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    engine_ = std::make_unique<eng::Engine>(std::move(config));
}

eng::Scene& HeadlessHarness::Load(const std::string& name, eng::SceneBuilder build) {
    engine_->RegisterScene(name, std::move(build));
    // Loading goes by name, so the scene has to be registered first.
    engine_->LoadScene(name);
    return GetScene();
}

void HeadlessHarness::RunFrames(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) engine_->Frame(realSeconds);
}

void HeadlessHarness::RunSteps(int steps) {
    for (int i = 0; i < steps; ++i) engine_->Frame(static_cast<float>(eng::Clock::kStepD));
}

}  // namespace test
