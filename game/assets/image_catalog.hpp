#pragma once
// Every picture of the game, made by code on first use: keyed by family (ImageSet) and index within
// the family. Indices follow the game's own numbering wherever it has one (digit value, card face,
// stock value, message id, pocket kind, bingo number, dividend - 1, line index, lottery kind...).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"

namespace game::assets {

struct ArtFonts;

enum class ImageSet {
    Digit,           // 10: digits 0-9
    CardFace,        // 11: 0 blank (spinning), 1-9 the slot symbols, 10 the ball
    StockLamp,       // 6: 0 empty, 1-5 the stocked draw's odds
    InfoMessage,     // 27: ticker banners by message id (3 and 22 are blank)
    PocketFace,      // 22: smart ball pocket faces by pocket kind
    BingoNumber,     // 9: cell faces by number; 0 is the free cell
    DividendBadge,   // 4: by dividend - 1: JPC, 20, 50, 80
    BingoLine,       // 8: highlight of each line over the whole card, by line index
    BingoRing,       // 1: ring over a cell drawn again
    BingoCard,       // 1: the card's board behind the cells
    JackpotTitle,    // 2: 0 square jackpot, 1 big jackpot
    JackpotFlare,    // 1: rotating rays behind the title
    QueueIcon,       // 3: 0 bingo chance, 1 big jackpot chance, 2 square jackpot chance
    GoalLamp,        // 1: the lamp's flash
    GoalLampHolder,  // 1: the lit lamp under the flash
    GoalFlash,       // 1: completion burst of the eighth lamp
    GoalPanel,       // 5: 0 panel back, 1 100 coins, 2 big JP chance, 3 square JP chance, 4 bingo chance
    MenuJapanese,    // MenuImage::Count, Japanese lettering
    MenuEnglish,     // MenuImage::Count, English lettering
    Title,           // TitleImage::Count
    Button,          // ButtonImage::Count: buttons and controls without language
    TitleJapanese,   // TitleLabel::Count, Japanese lettering
    TitleEnglish,    // TitleLabel::Count, English lettering
    AdvertJapanese,  // AdvertImage::Count, Japanese lettering
    AdvertEnglish,   // AdvertImage::Count, English lettering
    LotteryPocketFace,  // 19: bingo chance pocket faces: 0-7 numbers 1-8, 8 JPC, 9-11 dividends 20/50/80,
                        //     12 end, 13-18 prizes 100/150/200/300/400/500
    Count
};

// Pusher menu images; the two leading entries are the menu's movie and loyal-mode buttons.
enum class MenuImage {
    MovieButton,    // watch an advert for a guaranteed fever
    LoyalButton,    // loyal mode, not armed
    LoyalArmed,     // loyal mode armed (button greyed)
    MovieUnavailable,
    MusicLabel,
    SoundLabel,
    PrivacyButton,
    BackToTitle,
    MenuHeader,
    GuideButton,    // opens the guide again
    Count
};

enum class TitleImage {
    Logo,
    Background,
    CoinCounter,   // frame behind the coin balance
    PusherEntry,   // game list entries
    SmartBall1,
    SmartBall2,
    SmartBall3,
    SmartBall4,
    SmartBall5,
    SmartBall6,
    Count
};

enum class ButtonImage {
    Menu,  // opens and closes the slide-in menu
    Play,
    Locked,  // an entry's unlock control
    Bet1,
    Bet2,
    Bet5,
    Bet10,
    CodeA,  // the four hidden-code buttons
    CodeB,
    CodeC,
    CodeD,
    Website,
    SliderTrack,
    SliderKnob,
    MenuPanel,  // background of the slide-in menu
    Close,      // the house advert's close button
    Count
};

// The title's pictures with lettering, in both languages.
enum class TitleLabel {
    PusherEntry,  // the game list's entries, 0 the pusher, then smart ball tables 1 to 6
    SmartBall1Entry,
    SmartBall2Entry,
    SmartBall3Entry,
    SmartBall4Entry,
    SmartBall5Entry,
    SmartBall6Entry,
    Play,
    ComingSoon,  // the play control of a game not in this build yet
    Unlock,      // an entry's unlock button, its cost shown beside
    Website,
    BetHeading,
    Count
};

// The house advert's captions, in both languages.
enum class AdvertImage {
    SlotCaption,
    BingoCaption,
    JackpotCaption,
    RewardBanner,  // shown once the clip has played to the end
    WatchHint,     // what watching to the end brings
    Count
};

struct ImageKey {
    ImageSet set = ImageSet::Digit;
    int index = 0;
    friend bool operator<(ImageKey a, ImageKey b) {
        return a.set != b.set ? static_cast<int>(a.set) < static_cast<int>(b.set) : a.index < b.index;
    }
    friend bool operator==(ImageKey a, ImageKey b) { return a.set == b.set && a.index == b.index; }
};

inline ImageKey Key(MenuImage m, bool japanese) {
    return ImageKey{japanese ? ImageSet::MenuJapanese : ImageSet::MenuEnglish, static_cast<int>(m)};
}
inline ImageKey Key(TitleLabel t, bool japanese) {
    return ImageKey{japanese ? ImageSet::TitleJapanese : ImageSet::TitleEnglish, static_cast<int>(t)};
}
inline ImageKey Key(AdvertImage a, bool japanese) {
    return ImageKey{japanese ? ImageSet::AdvertJapanese : ImageSet::AdvertEnglish, static_cast<int>(a)};
}
inline ImageKey Key(TitleImage t) { return ImageKey{ImageSet::Title, static_cast<int>(t)}; }
inline ImageKey Key(ButtonImage b) { return ImageKey{ImageSet::Button, static_cast<int>(b)}; }

int ImageCount(ImageSet set);
// Pixel size every image of the family has.
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize SizeOf(ImageKey key);
// A stable file-friendly name, e.g. "card_face_07".
std::string NameOf(ImageKey key);
const char* SetName(ImageSet set);
// Images that are deliberately empty (the unused message ids).
bool IsBlank(ImageKey key);

// Paints one image now (no caching); null fonts leave lettering out.
eng::render::ImageData PaintImage(ImageKey key, const ArtFonts& fonts);

// Names the generation of the pictures: the art's own version plus the fonts they are drawn with,
// so a changed painter or an updated font package never serves stale cached images.
std::string ArtContentVersion();

// Lazily painted images, kept for the catalog's life and, given a cache directory (e.g. the save
// data folder), stored on disk so later start-ups load instead of painting. Use from one thread;
// Prewarm spreads the painting over worker threads internally.
class ImageCatalog {
public:
    explicit ImageCatalog(std::optional<std::string> cacheDirectory = std::nullopt);
    ~ImageCatalog();
    ImageCatalog(const ImageCatalog&) = delete;
    ImageCatalog& operator=(const ImageCatalog&) = delete;

    // Paints on first request; the reference stays valid for the catalog's life.
    const eng::render::ImageData& Get(ImageKey key);
    bool IsCached(ImageKey key) const { return images_.count(key) != 0; }
    const ArtFonts& Fonts();

    // Makes every listed image not yet held, on up to `threads` workers (0: one per core), each
    // with its own fonts. For loading screens and start-up.
    void Prewarm(const std::vector<ImageKey>& keys, int threads = 0);
    // How the images held so far were obtained.
    int PaintedCount() const { return painted_; }
    int LoadedFromCacheCount() const { return loaded_; }

private:
    struct Cache;
    eng::render::ImageData Make(ImageKey key, const ArtFonts& fonts, bool& fromCache) const;

    std::unique_ptr<ArtFonts> fonts_;
    std::unique_ptr<Cache> cache_;
    std::map<ImageKey, eng::render::ImageData> images_;
    int painted_ = 0;
    int loaded_ = 0;
};

}  // namespace game::assets
