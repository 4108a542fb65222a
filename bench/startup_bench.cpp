// Start-up to the first frame, against the one-second goal.
//
// BM_ProcessToFirstFrame starts the real executables (the showcase and the game's "MainGame"
// scene) with `--screenshot FILE --frames 1` under the current display (run it under xvfb-run)
// and times each from launch to exit: loading, one frame drawn and read back, the PNG written and
// the teardown. A program that reports its own time to the first frame and where it went (as the
// showcase does) has those figures as the counters of its runs. Each runs cold (an empty data
// folder: nothing cached on disk, a first start) and warm (a data folder an earlier, untimed run
// has filled). The data folder is set through XDG_DATA_HOME (the SDL device's) and CC_DATA_DIR
// (the headless device's). Both executables are looked for beside this benchmark's build folder
// (../app/...); CC_SHOWCASE and CC_GAME override the paths.
//
// The other benchmarks take the pieces of the game's start-up one by one in this process, each once,
// to show what is slow: the fonts, the effects and music synthesised alone, then loading the
// MainGame scene (to its first frame) into a new engine with a data folder that is empty, one whose
// disk cache an earlier load filled, and the same folder again (its pictures and sounds already in
// memory). Last, the work the scene now leaves for later: a ticker banner's first post and a music
// track's first play, which is what they cost when the scene's background warm-up has not made them
// yet (it starts two seconds into the scene). Run them in one process and in this order (no filter that drops the cold
// ones).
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
#include "engine/platform/device.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/scene_art.hpp"
#include "game/assets/sound_catalog.hpp"
#include "game/media/bgm.hpp"
#include "game/media/info_manager.hpp"
#include "game/media/music_player.hpp"
#include "game/media/scene_audio.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"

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

// The folders made here, removed when the benchmark ends.
struct MadeFolders {
    ~MadeFolders() {
        std::error_code ignored;
        for (const std::filesystem::path& f : folders) std::filesystem::remove_all(f, ignored);
    }
    std::vector<std::filesystem::path> folders;
};
MadeFolders madeFolders;

// A new, empty folder under the system's temporary folder.
std::filesystem::path FreshFolder(const char* purpose) {
    static int made = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("cc_startup_bench_" + std::to_string(getpid()) + "_" + purpose + "_" +
                                          std::to_string(made++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    madeFolders.folders.push_back(folder);
    return folder;
}

struct RunResult {
    bool ok = false;
    double seconds = 0.0;
    std::string output;  // what it wrote on stdout and stderr
};

// Runs the program with its data (saves, cached assets) in `dataFolder`.
RunResult Run(const std::vector<std::string>& args, const std::filesystem::path& dataFolder) {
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
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "CC_DATA_DIR=", 12) != 0)
            variables.push_back(*e);
    variables.push_back("XDG_DATA_HOME=" + dataFolder.string());
    variables.push_back("CC_DATA_DIR=" + (dataFolder / "headless").string());
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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

// Arguments: program (0 showcase, 1 MainGame), data folder (0 cold, 1 warm).
void BM_ProcessToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool showcase = state.range(0) == 0;
    const bool warm = state.range(1) == 1;
    state.SetLabel(std::string(showcase ? "showcase" : "MainGame") + (warm ? ", warm cache" : ", cold cache"));
    const std::string png = (std::filesystem::temp_directory_path() / "cc_startup_bench.png").string();
    const std::vector<std::string> args =
        showcase ? std::vector<std::string>{Executable("CC_SHOWCASE", "app/showcase/cc_showcase"), "--window", "540x960",
                                            "--screenshot", png, "--frames", "1"}
                 : std::vector<std::string>{Executable("CC_GAME", "app/coin-carnival"), "--window", "540x960",
                                            "--screenshot", png, "--frames", "1", "--seed", "1"};
    std::filesystem::path warmFolder;
    if (warm) {
        warmFolder = FreshFolder("warm");
        const RunResult primer = Run(args, warmFolder);
        if (!primer.ok) {
            state.SkipWithError(("the program failed: " + primer.output).c_str());
            return;
        }
    }
    double firstFrame = 0.0, window = 0.0, fonts = 0.0, scene = 0.0, frame = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = warm ? warmFolder : FreshFolder("cold");
        state.ResumeTiming();
        const RunResult run = Run(args, folder);
        if (!warm) std::filesystem::remove_all(folder);  // a cold run's folder is never reused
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
    if (warm) std::filesystem::remove_all(warmFolder);
    if (state.iterations() > 0 && firstFrame > 0.0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["first_frame_ms"] = firstFrame / n;
        state.counters["window_ms"] = window / n;
        state.counters["fonts_ms"] = fonts / n;
        state.counters["scene_ms"] = scene / n;
        state.counters["frame_ms"] = frame / n;
    }
}
BENCHMARK(BM_ProcessToFirstFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- The game's start-up, piece by piece -----------------------------------------------------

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

// An engine with the null renderer and audio, keeping its data in `folder`. Pictures and sounds
// are held per data folder in this process, so a new folder starts with nothing made.
struct BenchGame {
    explicit BenchGame(const std::filesystem::path& folder) : device("en", folder.string()) {
        eng::EngineConfig config;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &renderer;
        config.audio = &audio;
        config.device = &device;
        engine = std::make_unique<eng::Engine>(std::move(config));
        game::RegisterScenes(*engine, session);
    }
    ~BenchGame() { engine.reset(); }
    // The scene loaded and its first frame run and built.
    void LoadMainGame() {
        engine->LoadScene(game::MAIN_GAME_SCENE);
        engine->Frame(1.0f / 60.0f);
        eng::render::RenderFrame frame;
        engine->BuildFrame(frame);
    }

    game::GameSession session;  // a fresh run for each game
    eng::render::NullRenderer renderer;
    eng::audio::NullAudio audio;
    eng::HeadlessDevice device;
    std::unique_ptr<eng::Engine> engine;
};

// The folder the cold load filled, copied for the warm-disk load (a copy, so its catalogues are new).
std::filesystem::path filledFolder;

void LoadMainGame(benchmark::State& state, const std::filesystem::path& folder) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game(folder);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.LoadMainGame();
        state.SetIterationTime(Seconds(start));
        state.PauseTiming();
        state.counters["textures"] = game.renderer.TextureCount();
        state.counters["clips"] = game.audio.ClipCount();
        const game::assets::ImageCatalog& images = game::scenes::ImageCatalogFor(*game.engine);
        state.counters["painted"] = images.PaintedCount();
        state.counters["loaded"] = images.LoadedFromCacheCount();
        state.ResumeTiming();
    }
}

void BM_MainGameLoad_EmptyFolder(benchmark::State& state) {
    filledFolder = FreshFolder("filled");
    LoadMainGame(state, filledFolder);
}
BENCHMARK(BM_MainGameLoad_EmptyFolder)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainGameLoad_FilledDiskCache(benchmark::State& state) {
    const std::filesystem::path copy = FreshFolder("copy");
    std::filesystem::copy(filledFolder, copy, std::filesystem::copy_options::recursive);
    LoadMainGame(state, copy);
}
BENCHMARK(BM_MainGameLoad_FilledDiskCache)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainGameLoad_InMemory(benchmark::State& state) { LoadMainGame(state, filledFolder); }
BENCHMARK(BM_MainGameLoad_InMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The work left for later, cold (empty folder) and from the disk cache (range 1): a banner's first
// post and a track's first play, each in a scene already loaded.
void BM_FirstBannerPost(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("banner");
    if (state.range(0) == 1) {
        BenchGame primer(folder);
        game::scenes::SharedImage(*primer.engine, {game::assets::ImageSet::InfoMessage, 18});
    }
    const std::filesystem::path copy = FreshFolder("banner_copy");
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game(copy);
        game.LoadMainGame();
        state.ResumeTiming();
        // What the ticker does the first time it shows the message.
        eng::GameObject* panel = game.engine->CurrentScene()->Find("InfoPanel");
        game::InfoManager* ticker = panel ? panel->GetComponent<game::InfoManager>() : nullptr;
        if (!ticker || !ticker->loadSprite) {
            state.SkipWithError("the scene's ticker does not make its banners on demand");
            break;
        }
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ticker->loadSprite(18).texture);
        state.SetIterationTime(Seconds(start));
    }
    state.SetLabel(state.range(0) == 1 ? "from disk" : "painted");
}
BENCHMARK(BM_FirstBannerPost)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstTrackPlay(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("track");
    if (state.range(0) == 1) {
        BenchGame primer(folder);
        game::assets::SoundCatalog& sounds = game::scenes::SoundCatalogFor(*primer.engine);
        benchmark::DoNotOptimize(sounds.Music(game::assets::MusicTrack::Jackpot).samples.data());
    }
    const std::filesystem::path copy = FreshFolder("track_copy");
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game(copy);
        game.LoadMainGame();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.engine->CurrentScene()->Services().Get<game::GameContext>().music.PlayBGM(game::BGM::BGM_JP);
        state.SetIterationTime(Seconds(start));
    }
    state.SetLabel(state.range(0) == 1 ? "from disk" : "synthesised");
}
BENCHMARK(BM_FirstTrackPlay)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
