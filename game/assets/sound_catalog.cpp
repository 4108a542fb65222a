#include "game/assets/sound_catalog.hpp"

#include "engine/assets/asset_cache.hpp"

namespace game::assets {

const char* SoundEffectName(SoundEffect effect) {
    static const char* const kNames[kSoundEffectCount] = {
        "checker",    "card_turn",  "win_coin",  "slot_start", "win",       "win_hole",    "bingo_pocket_in",
        "bingo_line", "fall_ball",  "jpc_piron", "jpc_finish", "thunder",   "jpc_hit",     "jpc_start",
        "card_open",  "card_opened", "step_up",  "coin_insert", "smart_win", "smart_pocket", "smart_ball"};
    int i = static_cast<int>(effect);
    return (i >= 0 && i < kSoundEffectCount) ? kNames[i] : "unknown";
}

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

SoundCatalog::SoundCatalog(std::optional<std::string> cacheDirectory) {
    if (cacheDirectory) {
        cache_ = std::make_unique<Cache>(Cache{eng::assets::AssetCache(*cacheDirectory, "music", kMusicVersion)});
        cache_->store.RemoveOtherVersions();
    }
}

SoundCatalog::~SoundCatalog() = default;

const eng::audio::ClipData& SoundCatalog::Effect(SoundEffect effect) {
    int id = static_cast<int>(effect);
    auto it = effects_.find(id);
    if (it == effects_.end()) it = effects_.emplace(id, SynthesizeEffect(effect)).first;
    return it->second;
}

const eng::audio::ClipData& SoundCatalog::Music(MusicTrack track) {
    int id = static_cast<int>(track);
    auto it = music_.find(id);
    if (it != music_.end()) return it->second;
    std::string name = std::string("bgm_") + MusicTrackName(track);
    if (cache_) {
        if (std::optional<eng::audio::ClipData> cached = cache_->store.LoadClip(name)) return music_.emplace(id, std::move(*cached)).first->second;
    }
    it = music_.emplace(id, SynthesizeMusic(track)).first;
    if (cache_) cache_->store.StoreClip(name, it->second);
    return it->second;
}

}  // namespace game::assets
