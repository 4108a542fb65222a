// Start-up to the first frame, against the one-second goal.
//
// BM_ProcessToFirstFrame starts the real executables (the showcase and the game's "MainGame"
// scene) with `--screenshot FILE --frames 1` under the current display (run it under xvfb-run)
// and times each from launch to exit: loading, one frame drawn and read back, the PNG written and
// the teardown. The showcase also reports its own time from process start to the first frame and
// where it went; those figures are the counters of its runs. Both executables are looked for
// beside this benchmark's build folder (../app/...); CC_SHOWCASE and CC_GAME override the paths.
//
// The other benchmarks take the pieces of the game's start-up one by one in this process, each once
// and cold, to show what is slow: the fonts, the effects and music synthesised alone, then loading
// the MainGame scene while it paints its pictures, while it synthesises its sounds, and with both
// already made. Run them in one process and in this order (no filter that drops the cold ones).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/null_renderer.hpp"
#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/globals.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::filesystem::path BuildFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(".") : self.parent_path().parent_path();
}

std::string Executable(const char* variable, const std::filesystem::path& fallback) {
    if (const char* set = std::getenv(variable)) return set;
    return (BuildFolder() / fallback).string();
}

struct RunResult {
    bool ok = false;
    double seconds = 0.0;
    std::string output;  // what it wrote on stdout and stderr
};

RunResult Run(const std::vector<std::string>& args) {
    RunResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.output.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.seconds = Seconds(start);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The number after `key` in the program's output, or a negative value.
double Figure(const std::string& output, const char* key) {
    const size_t at = output.find(key);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + std::strlen(key));
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool showcase = state.range(0) == 0;
    state.SetLabel(showcase ? "showcase" : "MainGame");
    const std::string png = (std::filesystem::temp_directory_path() / "cc_startup_bench.png").string();
    const std::vector<std::string> args =
        showcase ? std::vector<std::string>{Executable("CC_SHOWCASE", "app/showcase/cc_showcase"), "--window", "540x960",
                                            "--screenshot", png, "--frames", "1"}
                 : std::vector<std::string>{Executable("CC_GAME", "app/coin-carnival"), "--window", "540x960",
                                            "--screenshot", png, "--frames", "1", "--seed", "1"};
    double firstFrame = 0.0, window = 0.0, fonts = 0.0, scene = 0.0, frame = 0.0;
    for (auto _ : state) {
        const RunResult run = Run(args);
        if (!run.ok) {
            state.SkipWithError(("the program failed: " + run.output).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        firstFrame += Figure(run.output, "first frame drawn ");
        window += Figure(run.output, "(window ");
        fonts += Figure(run.output, ", fonts ");
        scene += Figure(run.output, ", scene ");
        frame += Figure(run.output, ", first frame ");
    }
    std::filesystem::remove(png);
    if (showcase && state.iterations() > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["first_frame_ms"] = firstFrame / n;
        state.counters["window_ms"] = window / n;
        state.counters["fonts_ms"] = fonts / n;
        state.counters["scene_ms"] = scene / n;
        state.counters["frame_ms"] = frame / n;
    }
}
BENCHMARK(BM_ProcessToFirstFrame)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The game's start-up, piece by piece, cold -----------------------------------------------

void BM_ColdLoadFonts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::assets::ArtFonts::Load().latin.get());
}
BENCHMARK(BM_ColdLoadFonts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ColdSynthesizeEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::assets::kSoundEffectCount; ++i)
            benchmark::DoNotOptimize(game::assets::SynthesizeEffect(static_cast<game::assets::SoundEffect>(i)).samples.data());
}
BENCHMARK(BM_ColdSynthesizeEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ColdSynthesizeMusic(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::assets::kMusicTrackCount; ++i)
            benchmark::DoNotOptimize(game::assets::SynthesizeMusic(static_cast<game::assets::MusicTrack>(i)).samples.data());
}
BENCHMARK(BM_ColdSynthesizeMusic)->Iterations(1)->Unit(benchmark::kMillisecond);

// Loading "MainGame" (and running its first frame) into an engine with the null renderer and
// audio. Pictures are kept per renderer and clips per audio device, so the order below takes them
// apart: the first run paints every picture the scene shows, the second synthesises every sound on
// a new device, the third has both already made.
eng::render::NullRenderer& SharedRenderer() {
    static eng::render::NullRenderer renderer;
    return renderer;
}

// A device at an address never used before: clips cached for an earlier device are not found.
eng::audio::NullAudio& FreshAudio() {
    static std::vector<std::unique_ptr<eng::audio::NullAudio>> devices;
    devices.push_back(std::make_unique<eng::audio::NullAudio>());
    return *devices.back();
}

void LoadMainGame(benchmark::State& state, eng::audio::NullAudio& audio, bool sounds) {
    for (auto _ : state) {
        game::Globals::ResetForTests();
        eng::EngineConfig config;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &SharedRenderer();
        config.audio = &audio;
        eng::Engine engine(std::move(config));
        game::RegisterScenes(engine);
        game::MainGameOptions options;
        options.synthesizeSounds = sounds;
        engine.RegisterScene(game::MAIN_GAME_SCENE, [options](eng::Scene& s) { game::BuildMainGameScene(s, options); });
        const Clock::time_point start = Clock::now();
        engine.LoadScene(game::MAIN_GAME_SCENE);
        engine.Frame(1.0f / 60.0f);
        eng::render::RenderFrame frame;
        engine.BuildFrame(frame);
        state.SetIterationTime(Seconds(start));
    }
    state.counters["textures"] = SharedRenderer().TextureCount();
    state.counters["clips"] = audio.ClipCount();
}

void BM_ColdMainGamePictures(benchmark::State& state) { LoadMainGame(state, FreshAudio(), false); }
BENCHMARK(BM_ColdMainGamePictures)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

eng::audio::NullAudio* soundDevice = nullptr;
void BM_ColdMainGameSounds(benchmark::State& state) {
    soundDevice = &FreshAudio();
    LoadMainGame(state, *soundDevice, true);
}
BENCHMARK(BM_ColdMainGameSounds)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WarmMainGame(benchmark::State& state) { LoadMainGame(state, soundDevice ? *soundDevice : FreshAudio(), true); }
BENCHMARK(BM_WarmMainGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
