#pragma once
// Builds an engine with real physics and no window, renderer or audio, loads a scene described by
// a function, and runs it by frames or physics steps with a fixed seed.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace test {

class HeadlessHarness {
public:
    explicit HeadlessHarness(uint64_t seed = 1);

    eng::Engine& GetEngine() { return *engine_; }
    eng::Scene& GetScene() { return *engine_->CurrentScene(); }
    const eng::Clock& Clock() const { return engine_->GetClock(); }

    // Registers the description under `name` and loads it at once.
    eng::Scene& Load(const std::string& name, eng::SceneBuilder build);
    // Frames of `realSeconds` each (1/60 s by default).
    void RunFrames(int frames, float realSeconds = 1.0f / 60.0f);
    // Exactly n physics steps (one frame of one step each).
    void RunSteps(int steps);

private:
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace test
