/*
 * Hands out sound clips by id, making each on first request and keeping it in one of two maps for
 * the catalog's life. Effects are always synthesised, while music goes through an optional disk
 * cache first. Prewarm fills the same maps ahead of time by spreading the work over threads, but
 * only the calling thread touches the maps. Clips are never erased and map nodes never move, so
 * returned references last as long as the catalog.
 */
#include "game/assets/sound_catalog.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/assets/asset_cache.hpp"
#include "engine/core/threads.hpp"

namespace game::assets {

const char* SoundEffectName(SoundEffect effect) {
    // The order must follow the enum values, because the value is the index.
    static const char* const kNames[kSoundEffectCount] = {
        "checker",    "card_turn",  "win_coin",  "slot_start", "win",       "win_hole",    "bingo_pocket_in",
        "bingo_line", "fall_ball",  "jpc_piron", "jpc_finish", "thunder",   "jpc_hit",     "jpc_start",
        "card_open",  "card_opened", "step_up",  "coin_insert", "smart_win", "smart_pocket", "smart_ball"};
    int i = static_cast<int>(effect);
    return (i >= 0 && i < kSoundEffectCount) ? kNames[i] : "unknown";
}

// The name also becomes part of the disk cache key in MakeMusic, so renaming a track makes its
// stored clip unreachable.
const char* MusicTrackName(MusicTrack track) {
    static const char* const kNames[kMusicTrackCount] = {"main", "bingo_lottery", "square_jackpot_chance", "square_jackpot",
                                                         "big_jackpot_chance", "jackpot", "loyal_mode"};
    int i = static_cast<int>(track);
    return (i >= 0 && i < kMusicTrackCount) ? kNames[i] : "unknown";
}

namespace {

// Bump whenever a tune or instrument changes.
constexpr const char* kMusicVersion = "music1";

}  // namespace

struct SoundCatalog::Cache {
    eng::assets::AssetCache store;
};

// Without a directory cache_ stays null, and MakeMusic then synthesises every time it is called.
SoundCatalog::SoundCatalog(std::optional<std::string> cacheDirectory) {
    if (cacheDirectory) {
        cache_ = std::make_unique<Cache>(Cache{eng::assets::AssetCache(*cacheDirectory, "music", kMusicVersion)});
        cache_->store.Tidy();
    }
}

// Defaulted here, where Cache is a complete type, as unique_ptr needs that to delete it.
SoundCatalog::~SoundCatalog() = default;

const eng::audio::ClipData& SoundCatalog::Effect(SoundEffect effect) {
    int id = static_cast<int>(effect);
    auto it = effects_.find(id);
    if (it == effects_.end()) it = effects_.emplace(id, SynthesizeEffect(effect)).first;
    return it->second;
}

// Prewarm runs this on several threads at once, so it must leave music_ alone; its callers store
// the result.
eng::audio::ClipData SoundCatalog::MakeMusic(MusicTrack track) const {
    const std::string name = std::string("bgm_") + MusicTrackName(track);
    if (cache_)
        if (std::optional<eng::audio::ClipData> cached = cache_->store.LoadClip(name)) return std::move(*cached);
    eng::audio::ClipData clip = SynthesizeMusic(track);
    if (cache_) cache_->store.StoreClip(name, clip);
    return clip;
}

const eng::audio::ClipData& SoundCatalog::Music(MusicTrack track) {
    int id = static_cast<int>(track);
    auto it = music_.find(id);
    if (it == music_.end()) it = music_.emplace(id, MakeMusic(track)).first;
    return it->second;
}

void SoundCatalog::Prewarm(const std::vector<SoundEffect>& effects, const std::vector<MusicTrack>& tracks, int threads) {
    // Music first: a track takes several times as long as an effect, so the long jobs start early.
    struct Job {
        // Needed beside the id because the two enums overlap: 0 is both Checker and Main.
        bool music;
        int id;
    };
    std::vector<Job> jobs;
    for (MusicTrack t : tracks)
        if (!music_.count(static_cast<int>(t))) jobs.push_back({true, static_cast<int>(t)});
    for (SoundEffect e : effects)
        if (!effects_.count(static_cast<int>(e))) jobs.push_back({false, static_cast<int>(e)});
    if (jobs.empty()) return;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    int workers = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!eng::CanStartThreads()) workers = 1;
    workers = std::min<int>(workers, static_cast<int>(jobs.size()));

    // Sized up front, so each worker writes its own slot without a lock and the vector never
    // reallocates under them.
    std::vector<eng::audio::ClipData> made(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, and a free worker simply
        // takes the next job.
        for (size_t i = next++; i < jobs.size(); i = next++)
            made[i] = jobs[i].music ? MakeMusic(static_cast<MusicTrack>(jobs[i].id))
                                    : SynthesizeEffect(static_cast<SoundEffect>(jobs[i].id));
    };
    std::vector<std::thread> pool;
    try {
        // Starts at 1 because the calling thread is itself a worker: four workers mean three new
        // threads. If a start fails, those already running still share the jobs.
        for (int w = 1; w < workers; ++w) pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No threads on this platform: the calling thread does it all.
    }
    work();
    for (std::thread& t : pool) t.join();
    // Runs after the joins, so the maps need no lock. If an id was listed twice, emplace keeps the
    // first clip.
    for (size_t i = 0; i < jobs.size(); ++i) (jobs[i].music ? music_ : effects_).emplace(jobs[i].id, std::move(made[i]));
}

}  // namespace game::assets
