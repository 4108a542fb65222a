#pragma once
// Every sound of the game, synthesised on first use: the effects by their effect id and the music
// tracks by their music id (the numbering the music and effect players use).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace game::assets {

enum class SoundEffect {
    Checker = 0,       // object enters the checker pocket
    CardTurn = 1,      // a slot card turns
    WinCoin = 2,       // a slot draw wins
    SlotStart = 3,     // a slot draw starts
    Win = 4,           // a won coin is paid out (every second one)
    WinHole = 5,       // a coin falls into the win pocket
    BingoPocketIn = 6, // the bingo lottery ball settles
    BingoLine = 7,     // a bingo line is made
    FallBall = 8,      // a field ball falls off the table
    JpcPiron = 9,      // a ball passes a square of the square panel
    JpcFinish = 10,    // a square-panel ball reaches the bottom
    Thunder = 11,      // the square panel is complete / the reel stops on the jackpot
    JpcHit = 12,       // the big jackpot-chance reel stops
    JpcStart = 13,     // the big jackpot-chance ball is released
    CardOpen = 14,     // a goal bonus panel is chosen
    CardOpened = 15,   // the panel shows its prize; a tap hits a lottery ball
    StepUp = 16,       // a goal bonus lamp lights
    CoinInsert = 17,   // the player inserts a coin
    SmartWin = 18,     // a won smart ball is credited
    SmartPocket = 19,  // a ball enters a smart ball pocket
    SmartBall = 20,    // a smart ball is launched
};
constexpr int kSoundEffectCount = 21;

enum class MusicTrack {
    Main = 0,
    BingoLottery = 1,
    SquareJackpotChance = 2,
    SquareJackpot = 3,
    BigJackpotChance = 4,
    Jackpot = 5,
    LoyalMode = 6,
};
constexpr int kMusicTrackCount = 7;

const char* SoundEffectName(SoundEffect effect);
const char* MusicTrackName(MusicTrack track);

// Synthesises now, without caching.
eng::audio::ClipData SynthesizeEffect(SoundEffect effect);
eng::audio::ClipData SynthesizeMusic(MusicTrack track);

// Lazily synthesised clips, kept for the catalog's life. Given a cache directory, the music (the
// slow part, tens of milliseconds a track) is also stored on disk for later start-ups. Use from
// one thread.
class SoundCatalog {
public:
    explicit SoundCatalog(std::optional<std::string> cacheDirectory = std::nullopt);
    ~SoundCatalog();

    const eng::audio::ClipData& Effect(SoundEffect effect);
    const eng::audio::ClipData& Music(MusicTrack track);

    // Makes every listed effect and track not yet held, on up to `threads` workers (0: one per
    // core). For loading screens and start-up.
    void Prewarm(const std::vector<SoundEffect>& effects, const std::vector<MusicTrack>& tracks, int threads = 0);

private:
    struct Cache;
    // The track from the disk cache, or synthesised (and then stored there).
    eng::audio::ClipData MakeMusic(MusicTrack track) const;
    std::unique_ptr<Cache> cache_;
    std::map<int, eng::audio::ClipData> effects_;
    std::map<int, eng::audio::ClipData> music_;
};

}  // namespace game::assets
