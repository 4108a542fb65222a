#include <gtest/gtest.h>

#include "support/test_dir.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/assets/sound_catalog.hpp"

namespace game::assets {
namespace {

int PeakOf(const eng::audio::ClipData& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

float Seconds(const eng::audio::ClipData& clip) { return static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate); }

// Largest jump between neighbouring samples that still counts as ordinary for this sound: a
// high percentile, so the odd transient (a drum hit) does not raise the bar for a click.
int OrdinaryStep(const eng::audio::ClipData& clip, double percentile) {
    std::vector<int> steps;
    for (size_t i = 1; i < clip.samples.size(); ++i) steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
    size_t k = static_cast<size_t>(percentile * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
    return steps[k];
}

constexpr int kFullScale = 32767;

TEST(SoundEffects, EveryEffectIsAudibleUnclippedAndStartsAndEndsInSilence) {
    SoundCatalog catalog;
    for (int id = 0; id < kSoundEffectCount; ++id) {
        const eng::audio::ClipData& clip = catalog.Effect(static_cast<SoundEffect>(id));
        std::string name = SoundEffectName(static_cast<SoundEffect>(id));
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_EQ(44100, clip.sampleRate) << name;
        float seconds = Seconds(clip);
        EXPECT_GE(seconds, 0.05f) << name;
        EXPECT_LE(seconds, 3.5f) << name;
        int peak = PeakOf(clip);
        EXPECT_LT(peak, kFullScale * 9 / 10) << name << " reaches full scale";
        EXPECT_GT(peak, kFullScale / 3) << name << " is too quiet";
        // No click at either end: the first and last milliseconds stay near silence.
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_LT(std::abs(clip.samples[i]), kFullScale / 100) << name << " starts abruptly";
            EXPECT_LT(std::abs(clip.samples[clip.samples.size() - 1 - i]), kFullScale / 100) << name << " stops abruptly";
        }
        double mean = 0;
        for (int16_t s : clip.samples) mean += s;
        EXPECT_LT(std::abs(mean / static_cast<double>(clip.samples.size())), kFullScale * 0.01) << name << " has a DC offset";
    }
}

TEST(Music, EveryTrackLoopsSeamlesslyWithinItsLengthAndLevel) {
    SoundCatalog catalog;
    std::vector<float> lengths;
    for (int id = 0; id < kMusicTrackCount; ++id) {
        const eng::audio::ClipData& clip = catalog.Music(static_cast<MusicTrack>(id));
        std::string name = MusicTrackName(static_cast<MusicTrack>(id));
        float seconds = Seconds(clip);
        EXPECT_GE(seconds, 8.0f) << name;
        EXPECT_LE(seconds, 30.0f) << name;
        int peak = PeakOf(clip);
        EXPECT_LT(peak, kFullScale * 9 / 10) << name;
        EXPECT_GT(peak, kFullScale / 2) << name;
        // Playing the end and then the start again must look like any other pair of neighbours.
        int seam = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, OrdinaryStep(clip, 0.999)) << name << " clicks at the loop point";
        lengths.push_back(seconds);
    }
    // Distinct tempos and bar counts make distinct loop lengths: no two tracks are the same tune.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths.end(), std::adjacent_find(lengths.begin(), lengths.end()));
}

TEST(Music, SeamCheckCatchesACut) {
    // The seam criterion above is only worth something if it fails for a loop cut mid-wave.
    eng::audio::ClipData cut;
    for (int i = 0; i < 44100; ++i) cut.samples.push_back(static_cast<int16_t>(20000.0 * std::sin(i * 2.0 * 3.14159265 * 110.0 / 44100.0)));
    cut.samples.resize(44100 - 100);  // ends a little way into a cycle
    EXPECT_GT(std::abs(cut.samples.front() - cut.samples.back()), OrdinaryStep(cut, 0.999));
}

}  // namespace
}  // namespace game::assets

namespace game::assets {
namespace {

TEST(MusicCache, StoredTrackComesBackIdentical) {
    std::string dir = ::test::FreshTestDir("music_cache").string();
    std::vector<int16_t> made;
    {
        SoundCatalog first(dir);
        made = first.Music(MusicTrack::LoyalMode).samples;
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "asset-cache" / "music"));
    SoundCatalog second(dir);
    EXPECT_EQ(made, second.Music(MusicTrack::LoyalMode).samples);
    std::filesystem::remove_all(dir);
}

TEST(SoundPrewarm, ThreadsMakeWhatSingleRequestsMakeAndMusicReachesTheDisk) {
    std::string dir = ::test::FreshTestDir("sound_prewarm").string();
    const std::vector<SoundEffect> effects{SoundEffect::Thunder, SoundEffect::CoinInsert, SoundEffect::CardTurn};
    const std::vector<MusicTrack> tracks{MusicTrack::Jackpot, MusicTrack::BingoLottery};
    SoundCatalog threaded(dir);
    threaded.Prewarm(effects, tracks, 4);
    SoundCatalog serial;
    for (SoundEffect e : effects) EXPECT_EQ(serial.Effect(e).samples, threaded.Effect(e).samples) << SoundEffectName(e);
    for (MusicTrack t : tracks) EXPECT_EQ(serial.Music(t).samples, threaded.Music(t).samples) << MusicTrackName(t);
    // The tracks (not the effects) are stored for a later start, which gets them back unchanged.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(dir) / "asset-cache"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
    SoundCatalog later(dir);
    for (MusicTrack t : tracks) EXPECT_EQ(serial.Music(t).samples, later.Music(t).samples) << MusicTrackName(t);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::assets
