// What generating the game's pictures and sounds costs, to keep start-up under a second: the fonts,
// each image family, what the title screen needs before its first frame, and every sound.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/sound_catalog.hpp"

namespace {

using namespace game::assets;

// Loaded once, on the first call; callers take the reference before their timed loop, so font
// loading stays out of their figures.
const ArtFonts& Fonts() {
    static ArtFonts fonts = ArtFonts::Load();
    return fonts;
}

void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        ArtFonts fonts = ArtFonts::Load();
        // Using the result keeps the compiler from dropping the load as unused work.
        benchmark::DoNotOptimize(fonts.latin.get());
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

// One iteration paints a whole family, so the time divided by the "images" counter is the mean
// cost of one picture.
void BM_PaintFamily(benchmark::State& state) {
    ImageSet set = static_cast<ImageSet>(state.range(0));
    state.SetLabel(SetName(set));
    const ArtFonts& fonts = Fonts();
    for (auto _ : state)
        for (int i = 0; i < ImageCount(set); ++i) benchmark::DoNotOptimize(PaintImage(ImageKey{set, i}, fonts).pixels.data());
    state.counters["images"] = ImageCount(set);
}
// DenseRange includes both ends, so the last argument is Count - 1; Count itself names no family.
BENCHMARK(BM_PaintFamily)->DenseRange(0, static_cast<int>(ImageSet::Count) - 1)->Unit(benchmark::kMillisecond);

// The title screen's pictures: what must exist before the first frame the player sees.
std::vector<ImageKey> TitleScreenKeys() {
    std::vector<ImageKey> keys;
    for (int i = 0; i < static_cast<int>(TitleImage::Count); ++i) keys.push_back(ImageKey{ImageSet::Title, i});
    for (int i = 0; i < static_cast<int>(ButtonImage::Count); ++i) keys.push_back(ImageKey{ImageSet::Button, i});
    for (int i = 0; i < 10; ++i) keys.push_back(ImageKey{ImageSet::Digit, i});
    return keys;
}

void BM_TitleScreenImagesFromCold(benchmark::State& state) {
    for (auto _ : state) {
        // Built anew in each pass, so no picture is left in memory from the pass before.
        ImageCatalog catalog;  // includes loading the fonts
        for (ImageKey key : TitleScreenKeys()) benchmark::DoNotOptimize(catalog.Get(key).pixels.data());
    }
}
BENCHMARK(BM_TitleScreenImagesFromCold)->Unit(benchmark::kMillisecond);

// Painted on every core at once (each worker with its own fonts).
void BM_TitleScreenImagesPrewarmed(benchmark::State& state) {
    for (auto _ : state) {
        ImageCatalog catalog;
        // The library's CPU figure covers the calling thread by default, so runs with different
        // worker counts are compared by wall time.
        catalog.Prewarm(TitleScreenKeys(), static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(catalog.Get(TitleScreenKeys().front()).pixels.data());
    }
}
BENCHMARK(BM_TitleScreenImagesPrewarmed)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// One fixed folder serves both the picture and the music cache benchmarks, so each clears it
// before filling it and again after timing.
std::string BenchCacheDir() { return (std::filesystem::temp_directory_path() / "cc_asset_bench_cache").string(); }

// A start-up after the first: everything the title screen needs comes from the disk cache.
void BM_TitleScreenImagesFromDiskCache(benchmark::State& state) {
    std::filesystem::remove_all(BenchCacheDir());
    {
        // The filling catalog is destroyed before the timing starts, so the timed catalogs share
        // nothing with it but the folder.
        ImageCatalog fill(BenchCacheDir());
        fill.Prewarm(TitleScreenKeys());
    }
    for (auto _ : state) {
        ImageCatalog catalog(BenchCacheDir());
        catalog.Prewarm(TitleScreenKeys(), static_cast<int>(state.range(0)));
        // A picture painted here was not served from the folder, and the time would measure
        // painting instead of reading, so the run is reported as an error.
        if (catalog.PaintedCount() != 0) state.SkipWithError("cache missed");
    }
    std::filesystem::remove_all(BenchCacheDir());
}
BENCHMARK(BM_TitleScreenImagesFromDiskCache)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_AllImagesPrewarmed(benchmark::State& state) {
    std::vector<ImageKey> keys;
    for (int s = 0; s < static_cast<int>(ImageSet::Count); ++s)
        for (int i = 0; i < ImageCount(static_cast<ImageSet>(s)); ++i) keys.push_back(ImageKey{static_cast<ImageSet>(s), i});
    for (auto _ : state) {
        ImageCatalog catalog;
        catalog.Prewarm(keys);
    }
}
BENCHMARK(BM_AllImagesPrewarmed)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pictures as BM_AllImagesPrewarmed, painted one after another on this thread. The fonts
// are loaded beforehand here, while there each pass builds a catalog and so loads them inside the
// timing.
void BM_AllImages(benchmark::State& state) {
    const ArtFonts& fonts = Fonts();
    int count = 0;
    for (auto _ : state) {
        // Starts again each pass, so the counter gives the pictures of one pass: three iterations
        // over 50 pictures would read 50, not 150.
        count = 0;
        for (int s = 0; s < static_cast<int>(ImageSet::Count); ++s)
            for (int i = 0; i < ImageCount(static_cast<ImageSet>(s)); ++i, ++count)
                benchmark::DoNotOptimize(PaintImage(ImageKey{static_cast<ImageSet>(s), i}, fonts).pixels.data());
    }
    state.counters["images"] = count;
}
BENCHMARK(BM_AllImages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllSoundEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kSoundEffectCount; ++i) benchmark::DoNotOptimize(SynthesizeEffect(static_cast<SoundEffect>(i)).samples.data());
}
BENCHMARK(BM_AllSoundEffects)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    MusicTrack track = static_cast<MusicTrack>(state.range(0));
    state.SetLabel(MusicTrackName(track));
    for (auto _ : state) benchmark::DoNotOptimize(SynthesizeMusic(track).samples.data());
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, kMusicTrackCount - 1)->Unit(benchmark::kMillisecond);

void BM_MainMusicFromDiskCache(benchmark::State& state) {
    std::filesystem::remove_all(BenchCacheDir());
    {
        SoundCatalog fill(BenchCacheDir());
        fill.Music(MusicTrack::Main);
    }
    for (auto _ : state) {
        // This new catalog has not synthesized the track itself, so Music() can take it from the
        // folder; BM_MusicTrack's run for Main shows the cost without the cache.
        SoundCatalog catalog(BenchCacheDir());
        benchmark::DoNotOptimize(catalog.Music(MusicTrack::Main).samples.data());
    }
    std::filesystem::remove_all(BenchCacheDir());
}
BENCHMARK(BM_MainMusicFromDiskCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
