// coin-carnival: the game. `--headless` runs it without a window, as fast as the machine allows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine.hpp"

int main(int argc, char** argv) {
    double seconds = 10.0;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    }
    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    eng::Engine engine(config);
    engine.RegisterScene("Empty", [](eng::Scene&) {});
    engine.LoadScene("Empty");
    const float frame = 1.0f / 60.0f;
    const int frames = static_cast<int>(seconds / frame);
    for (int i = 0; i < frames; ++i) engine.Frame(frame);
    engine.Quit();
    std::printf("coin-carnival: ran %d frames, %llu physics steps, %.2f s of game time\n", frames,
                static_cast<unsigned long long>(engine.GetClock().step), engine.GetClock().GameTime());
    return 0;
}
