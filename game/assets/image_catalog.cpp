/*
 * Turns an ImageKey, a set plus an index, into finished pixels, and keeps the tables that tell how
 * many pictures a set has, how large each is and what it is called on disk. A picture is looked
 * for first in memory, then in the optional disk cache, and is painted last; Make does the last
 * two steps for both Get and Prewarm. Get brings in one picture when it is asked for, while
 * Prewarm spreads a list over threads and fills the in-memory map only once they have all
 * finished. Fonts are loaded on first need, and the map, the counters and the shared fonts have no
 * lock, so a catalogue serves one calling thread at a time.
 */
#include "game/assets/image_catalog.hpp"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

#include "engine/assets/asset_cache.hpp"
#include "engine/core/threads.hpp"
#include "game/assets/painters.hpp"

namespace game::assets {

// Valid indices run from 0 to the returned count minus one, so Digit takes 0 to 9. Sets indexed by
// an enum of their own use its Count member, so a picture added before Count is included without a
// change here. There is no default label, which lets a compiler that checks enum switches point
// out a set that was left out.
int ImageCount(ImageSet set) {
    switch (set) {
        case ImageSet::Digit: return 10;
        case ImageSet::CardFace: return 11;
        case ImageSet::StockLamp: return 6;
        case ImageSet::InfoMessage: return 27;
        case ImageSet::PocketFace: return 22;
        case ImageSet::BingoNumber: return 9;
        case ImageSet::DividendBadge: return 4;
        case ImageSet::BingoLine: return 8;
        case ImageSet::BingoRing: return 1;
        case ImageSet::BingoCard: return 1;
        case ImageSet::JackpotTitle: return 2;
        case ImageSet::JackpotFlare: return 1;
        case ImageSet::QueueIcon: return 3;
        case ImageSet::GoalLamp: return 1;
        case ImageSet::GoalLampHolder: return 1;
        case ImageSet::GoalFlash: return 1;
        case ImageSet::GoalPanel: return 5;
        case ImageSet::MenuJapanese:
        case ImageSet::MenuEnglish: return static_cast<int>(MenuImage::Count);
        case ImageSet::Title: return static_cast<int>(TitleImage::Count);
        case ImageSet::Button: return static_cast<int>(ButtonImage::Count);
        case ImageSet::TitleJapanese:
        case ImageSet::TitleEnglish: return static_cast<int>(TitleLabel::Count);
        case ImageSet::AdvertJapanese:
        case ImageSet::AdvertEnglish: return static_cast<int>(AdvertImage::Count);
        case ImageSet::LotteryPocketFace: return 19;
        case ImageSet::Count: break;
    }
    return 0;
}

// Answers from a table without painting anything: the house advert lays out its elements with it,
// and Make hands it to the disk cache when looking a picture up. The index matters only for the
// title, button, title label and advert sets. A size changed here must be changed in the painter
// too.
ImageSize SizeOf(ImageKey key) {
    switch (key.set) {
        case ImageSet::Digit: return {96, 128};
        case ImageSet::CardFace: return {256, 320};
        case ImageSet::StockLamp: return {128, 128};
        case ImageSet::InfoMessage: return {1024, 160};
        case ImageSet::PocketFace: return {192, 192};
        case ImageSet::BingoNumber: return {160, 160};
        case ImageSet::DividendBadge: return {160, 72};
        case ImageSet::BingoLine: return {480, 480};
        case ImageSet::BingoRing: return {160, 160};
        case ImageSet::BingoCard: return {512, 512};
        case ImageSet::JackpotTitle: return {1024, 384};
        case ImageSet::JackpotFlare: return {768, 768};
        case ImageSet::QueueIcon: return {240, 112};
        case ImageSet::GoalLamp: return {128, 128};
        case ImageSet::GoalLampHolder: return {128, 128};
        case ImageSet::GoalFlash: return {512, 512};
        case ImageSet::GoalPanel: return {200, 260};
        case ImageSet::MenuJapanese:
        case ImageSet::MenuEnglish: return {480, 128};
        case ImageSet::LotteryPocketFace: return {160, 160};
        case ImageSet::Title:
            switch (static_cast<TitleImage>(key.index)) {
                case TitleImage::Logo: return {1024, 512};
                // The house advert puts this picture on a stretched rect, so these pixels are not
                // its size on the screen there.
                case TitleImage::Background: return {540, 960};
                case TitleImage::CoinCounter: return {600, 140};
                default: return {720, 200};
            }
        case ImageSet::Button:
            switch (static_cast<ButtonImage>(key.index)) {
                case ButtonImage::Menu: return {160, 160};
                case ButtonImage::Play:
                case ButtonImage::Locked: return {280, 120};
                case ButtonImage::Bet1:
                case ButtonImage::Bet2:
                case ButtonImage::Bet5:
                case ButtonImage::Bet10: return {200, 110};
                case ButtonImage::CodeA:
                case ButtonImage::CodeB:
                case ButtonImage::CodeC:
                case ButtonImage::CodeD: return {96, 96};
                case ButtonImage::Website: return {360, 110};
                case ButtonImage::SliderTrack: return {512, 48};
                case ButtonImage::SliderKnob: return {96, 96};
                case ButtonImage::MenuPanel: return {320, 640};
                case ButtonImage::Close: return {128, 128};
                case ButtonImage::Count: break;
            }
            // Reached by a button index that no case above returns for; the size is then 0 by 0,
            // while an unlisted title index gets 720 by 200.
            break;
        case ImageSet::TitleJapanese:
        case ImageSet::TitleEnglish:
            switch (static_cast<TitleLabel>(key.index)) {
                case TitleLabel::Play:
                case TitleLabel::ComingSoon:
                case TitleLabel::Unlock: return {280, 120};
                case TitleLabel::Website: return {360, 110};
                case TitleLabel::BetHeading: return {360, 90};
                default: return {720, 200};
            }
        case ImageSet::AdvertJapanese:
        case ImageSet::AdvertEnglish:
            // The size does not depend on the language, so a layout holds for both.
            return static_cast<AdvertImage>(key.index) == AdvertImage::WatchHint ? ImageSize{900, 120} : ImageSize{960, 200};
        case ImageSet::Count: break;
    }
    return {0, 0};
}

// These names become part of the disk cache's entry names, so each must differ from the others,
// and renaming one means its pictures are no longer found under the old name. The Japanese and
// English sets have separate names for that reason: the same index in both is two pictures.
const char* SetName(ImageSet set) {
    switch (set) {
        case ImageSet::Digit: return "digit";
        case ImageSet::CardFace: return "card_face";
        case ImageSet::StockLamp: return "stock_lamp";
        case ImageSet::InfoMessage: return "info_message";
        case ImageSet::PocketFace: return "pocket_face";
        case ImageSet::BingoNumber: return "bingo_number";
        case ImageSet::DividendBadge: return "dividend_badge";
        case ImageSet::BingoLine: return "bingo_line";
        case ImageSet::BingoRing: return "bingo_ring";
        case ImageSet::BingoCard: return "bingo_card";
        case ImageSet::JackpotTitle: return "jackpot_title";
        case ImageSet::JackpotFlare: return "jackpot_flare";
        case ImageSet::QueueIcon: return "queue_icon";
        case ImageSet::GoalLamp: return "goal_lamp";
        case ImageSet::GoalLampHolder: return "goal_lamp_holder";
        case ImageSet::GoalFlash: return "goal_flash";
        case ImageSet::GoalPanel: return "goal_panel";
        case ImageSet::MenuJapanese: return "menu_ja";
        case ImageSet::MenuEnglish: return "menu_en";
        case ImageSet::Title: return "title";
        case ImageSet::Button: return "button";
        case ImageSet::TitleJapanese: return "title_ja";
        case ImageSet::TitleEnglish: return "title_en";
        case ImageSet::AdvertJapanese: return "advert_ja";
        case ImageSet::AdvertEnglish: return "advert_en";
        case ImageSet::LotteryPocketFace: return "lottery_pocket_face";
        case ImageSet::Count: break;
    }
    return "unknown";
}

// The index is padded to two digits: card face 7 gives card_face_07. The longest set name has 19
// characters, so even with the underscore and a full int the result fits the 64 bytes.
std::string NameOf(ImageKey key) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s_%02d", SetName(key.set), key.index);
    return buffer;
}

bool IsBlank(ImageKey key) { return key.set == ImageSet::InfoMessage && (key.index == 3 || key.index == 22); }

// The index goes to the painter as it is, with no range check here, so callers keep it below
// ImageCount. A paired set picks its language through the bool passed to a shared painter.
// ImageSet::Count gives an empty image.
Image PaintImage(ImageKey key, const ArtFonts& fonts) {
    int i = key.index;
    switch (key.set) {
        case ImageSet::Digit: return PaintDigit(i, fonts);
        case ImageSet::CardFace: return PaintCardFace(i, fonts);
        case ImageSet::StockLamp: return PaintStockLamp(i, fonts);
        case ImageSet::InfoMessage: return PaintInfoMessage(i, fonts);
        case ImageSet::PocketFace: return PaintPocketFace(i, fonts);
        case ImageSet::BingoNumber: return PaintBingoNumber(i, fonts);
        case ImageSet::DividendBadge: return PaintDividendBadge(i, fonts);
        case ImageSet::BingoLine: return PaintBingoLine(i);
        case ImageSet::BingoRing: return PaintBingoRing();
        case ImageSet::BingoCard: return PaintBingoCard(fonts);
        case ImageSet::JackpotTitle: return PaintJackpotTitle(i, fonts);
        case ImageSet::JackpotFlare: return PaintJackpotFlare();
        case ImageSet::QueueIcon: return PaintQueueIcon(i, fonts);
        case ImageSet::GoalLamp: return PaintGoalLamp();
        case ImageSet::GoalLampHolder: return PaintGoalLampHolder();
        case ImageSet::GoalFlash: return PaintGoalFlash();
        case ImageSet::GoalPanel: return PaintGoalPanel(i, fonts);
        case ImageSet::MenuJapanese: return PaintMenuImage(static_cast<MenuImage>(i), true, fonts);
        case ImageSet::MenuEnglish: return PaintMenuImage(static_cast<MenuImage>(i), false, fonts);
        case ImageSet::Title: return PaintTitleImage(static_cast<TitleImage>(i), fonts);
        case ImageSet::Button: return PaintButton(static_cast<ButtonImage>(i), fonts);
        case ImageSet::TitleJapanese: return PaintTitleLabel(static_cast<TitleLabel>(i), true, fonts);
        case ImageSet::TitleEnglish: return PaintTitleLabel(static_cast<TitleLabel>(i), false, fonts);
        case ImageSet::AdvertJapanese: return PaintAdvertImage(static_cast<AdvertImage>(i), true, fonts);
        case ImageSet::AdvertEnglish: return PaintAdvertImage(static_cast<AdvertImage>(i), false, fonts);
        case ImageSet::LotteryPocketFace: return PaintLotteryPocketFace(i, fonts);
        case ImageSet::Count: break;
    }
    return Image{};
}

namespace {

// Bump whenever a painter changes what it draws, so cached images are painted afresh.
constexpr const char* kArtVersion = "art4";

}  // namespace

// Joins the painters' version to the identity of the font files, because the same painter draws
// different lettering with different fonts. A change in either gives the disk cache a new version
// string.
std::string ArtContentVersion() { return std::string(kArtVersion) + "-" + ArtFonts::Identity(); }

// Defined here rather than in the header, so users of the catalogue need not include the asset
// cache.
struct ImageCatalog::Cache {
    eng::assets::AssetCache store;
};

// With no directory cache_ stays null, and Make then paints every picture it is asked for and
// stores none on disk.
ImageCatalog::ImageCatalog(std::optional<std::string> cacheDirectory) {
    if (cacheDirectory) {
        cache_ = std::make_unique<Cache>(Cache{eng::assets::AssetCache(*cacheDirectory, "images", ArtContentVersion())});
        cache_->store.Tidy();
    }
}

// Defaulted here, after Cache is complete, because destroying cache_ needs the full type.
ImageCatalog::~ImageCatalog() = default;

// The check and the load are not guarded, so only the catalogue's calling thread may come here;
// Prewarm's extra threads load fonts of their own.
const ArtFonts& ImageCatalog::Fonts() {
    if (!fonts_) fonts_ = std::make_unique<ArtFonts>(ArtFonts::Load());
    return *fonts_;
}

// Runs on several threads at once during Prewarm, so it leaves images_ and the counters alone and
// reports through fromCache where the picture came from; the caller does the counting and storing.
eng::render::ImageData ImageCatalog::Make(ImageKey key, const ArtFonts& fonts, bool& fromCache) const {
    std::string name = NameOf(key);
    if (cache_) {
        const ImageSize size = SizeOf(key);
        if (std::optional<eng::render::ImageData> cached = cache_->store.LoadImage(name, size.width, size.height)) {
            fromCache = true;
            // Moves the pixels out of the optional; returning the plain dereference would copy
            // them.
            return std::move(*cached);
        }
    }
    fromCache = false;
    eng::render::ImageData image = PaintImage(key, fonts);
    if (cache_) cache_->store.StoreImage(name, image);
    return image;
}

// The reference points at the entry inside images_, so a later call with the same key returns the
// same picture with no new work. The first key not in memory loads the fonts, even if the disk
// turns out to have the picture.
const eng::render::ImageData& ImageCatalog::Get(ImageKey key) {
    auto it = images_.find(key);
    if (it != images_.end()) return it->second;
    bool fromCache = false;
    eng::render::ImageData image = Make(key, Fonts(), fromCache);
    (fromCache ? loaded_ : painted_) += 1;
    return images_.emplace(key, std::move(image)).first->second;
}

// Makes the listed pictures that are not yet in memory and returns when all are there. A thread
// count of zero or less means one worker per hardware thread.
void ImageCatalog::Prewarm(const std::vector<ImageKey>& keys, int threads) {
    std::vector<ImageKey> missing;
    for (ImageKey key : keys)
        if (!images_.count(key)) missing.push_back(key);
    if (missing.empty()) return;
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
    int workers = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!eng::CanStartThreads()) workers = 1;
    // No more workers than pictures: 3 missing pictures on 8 hardware threads give 3 workers, two
    // new threads and the caller.
    workers = std::min<int>(workers, static_cast<int>(missing.size()));

    // Sized in full beforehand, so each worker writes to its own elements and nothing is
    // reallocated under another.
    std::vector<eng::render::ImageData> made(missing.size());
    // Holds char and not bool, because vector<bool> packs neighbouring flags into shared bytes and
    // writes from two threads would then race.
    std::vector<char> cachedFlags(missing.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&](const ArtFonts& fonts) {
        // The atomic increment hands each index to exactly one worker, so a slow picture holds up
        // only its own worker, and the list gets done however many threads did start.
        for (size_t i = next++; i < missing.size(); i = next++) {
            bool fromCache = false;
            made[i] = Make(missing[i], fonts, fromCache);
            cachedFlags[i] = fromCache ? 1 : 0;
        }
    };
    std::vector<std::thread> pool;
    try {
        // Counts from 1 because the calling thread is itself a worker.
        for (int w = 1; w < workers; ++w)
            pool.emplace_back([&work] {
                ArtFonts own = ArtFonts::Load();  // FreeType faces must not be shared between threads
                work(own);
            });
    } catch (const std::system_error&) {
        // No threads on this platform: the calling thread does it all.
    }
    work(Fonts());
    // Must come before the results are read, and before this function returns, since the threads
    // use its local variables by reference.
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < missing.size(); ++i) {
        (cachedFlags[i] ? loaded_ : painted_) += 1;
        // Only the calling thread fills the map, after the join, so the workers need no lock.
        images_.emplace(missing[i], std::move(made[i]));
    }
}

}  // namespace game::assets
