/*
 * Checks the game's generated pictures from numbering to disk cache. Keys made of a set and an
 * index are painted by PaintImage, either directly or through an ImageCatalog that keeps each
 * result, and the tests compare sizes, alpha coverage and raw pixels. Info message wording is
 * checked by id alongside them. The cache tests at the end give two catalogues the same directory
 * in turn, which works only because painting the same key twice gives the same pixels.
 */
#include <gtest/gtest.h>

#include "support/test_dir.hpp"

#include <filesystem>
#include <set>

#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/info_messages.hpp"

namespace game::assets {
namespace {

// Relies on the ImageSet values running without gaps from 0 up to Count. Indexes are pushed in
// rising order, which the family comparison depends on later.
std::vector<ImageKey> AllKeys() {
    std::vector<ImageKey> keys;
    for (int s = 0; s < static_cast<int>(ImageSet::Count); ++s)
        for (int i = 0; i < ImageCount(static_cast<ImageSet>(s)); ++i) keys.push_back(ImageKey{static_cast<ImageSet>(s), i});
    return keys;
}

// Gives the share of pixels, 0 to 1, that are visibly painted. It reads every fourth byte from
// offset 3, the alpha channel, and ignores alpha of 16 or less so that faint edges do not count.
float InkFraction(const eng::render::ImageData& image) {
    size_t inked = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) inked += image.pixels[i] > 16;
    return static_cast<float>(inked) / static_cast<float>(image.width * image.height);
}

TEST(ImageCatalog, TheGameNumberingHasAnImageForEveryIndex) {
    EXPECT_EQ(10, ImageCount(ImageSet::Digit));
    EXPECT_EQ(11, ImageCount(ImageSet::CardFace));
    EXPECT_EQ(6, ImageCount(ImageSet::StockLamp));
    EXPECT_EQ(27, ImageCount(ImageSet::InfoMessage));
    EXPECT_EQ(22, ImageCount(ImageSet::PocketFace));
    EXPECT_EQ(9, ImageCount(ImageSet::BingoNumber));
    EXPECT_EQ(4, ImageCount(ImageSet::DividendBadge));
    EXPECT_EQ(8, ImageCount(ImageSet::BingoLine));
    EXPECT_EQ(2, ImageCount(ImageSet::JackpotTitle));
    EXPECT_EQ(3, ImageCount(ImageSet::QueueIcon));
    EXPECT_EQ(5, ImageCount(ImageSet::GoalPanel));
    EXPECT_EQ(19, ImageCount(ImageSet::LotteryPocketFace));
    // Both languages are addressed with the same index, so the sets must be equally long.
    EXPECT_EQ(ImageCount(ImageSet::MenuEnglish), ImageCount(ImageSet::MenuJapanese));
}

// One pass over the whole catalogue: sizes, ink, blanks, names, and that the language versions and
// the members of each family really differ from each other.
TEST(ImageCatalog, EveryImageHasItsSizeAndInk) {
    ImageCatalog catalog;
    std::set<std::string> names;
    // Holds pointers to the catalogue's own images while more are being painted, so the catalogue
    // must not move an image once Get has returned it.
    std::map<ImageSet, std::vector<const eng::render::ImageData*>> families;
    for (ImageKey key : AllKeys()) {
        const eng::render::ImageData& image = catalog.Get(key);
        std::string name = NameOf(key);
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        ImageSize size = SizeOf(key);
        // Stops the test here, because the pixel count and the ink share mean nothing without a
        // valid size.
        ASSERT_GT(size.width, 0) << name;
        EXPECT_EQ(size.width, image.width) << name;
        EXPECT_EQ(size.height, image.height) << name;
        ASSERT_EQ(static_cast<size_t>(size.width * size.height * 4), image.pixels.size()) << name;
        float ink = InkFraction(image);
        if (IsBlank(key)) {
            EXPECT_EQ(0.0f, ink) << name;
        } else {
            // Two percent is a low bar that thin line art can pass: a 100 x 100 image needs more
            // than 200 inked pixels.
            EXPECT_GT(ink, 0.02f) << name << " is (nearly) empty";
        }
        families[key.set].push_back(&image);
    }
    for (auto& [set, images] : families) {
        for (size_t i = 0; i < images.size(); ++i)
            for (size_t j = i + 1; j < images.size(); ++j) {
                // The position in the family equals the image index, so it can be turned back into
                // a key. Two blanks may be identical, but a blank and a painted image may not.
                bool bothBlank = IsBlank(ImageKey{set, static_cast<int>(i)}) && IsBlank(ImageKey{set, static_cast<int>(j)});
                if (!bothBlank) {
                    EXPECT_NE(images[i]->pixels, images[j]->pixels) << SetName(set) << " " << i << " and " << j << " are identical";
                }
            }
    }
    for (int i = 0; i < ImageCount(ImageSet::MenuEnglish); ++i)
        EXPECT_NE(catalog.Get(ImageKey{ImageSet::MenuEnglish, i}).pixels, catalog.Get(ImageKey{ImageSet::MenuJapanese, i}).pixels)
            << "menu image " << i << " looks the same in both languages";
}

TEST(ImageCatalog, PaintsOnceAndKeepsTheImage) {
    ImageCatalog catalog;
    ImageKey key{ImageSet::Digit, 7};
    EXPECT_FALSE(catalog.IsCached(key));
    const eng::render::ImageData* first = &catalog.Get(key);
    EXPECT_TRUE(catalog.IsCached(key));
    // Compares addresses, not pixels: a second painting with equal content would still fail.
    EXPECT_EQ(first, &catalog.Get(key));
    EXPECT_FALSE(catalog.IsCached(ImageKey{ImageSet::Digit, 8}));
}

TEST(ImageCatalog, PaintingIsDeterministic) {
    // PaintImage is called directly because a catalogue would hand back its stored copy and prove
    // nothing.
    ArtFonts fonts = ArtFonts::Load();
    for (ImageKey key : {ImageKey{ImageSet::CardFace, 2}, Key(TitleImage::Background), ImageKey{ImageSet::InfoMessage, 18}})
        EXPECT_EQ(PaintImage(key, fonts).pixels, PaintImage(key, fonts).pixels) << NameOf(key);
}

TEST(ImageCatalog, WithoutFontsLetteringIsLeftOutButShapesRemain) {
    // A default ArtFonts holds no fonts. The banner must still cover over half its area by shapes
    // alone, and the digit must keep its width of 96.
    ArtFonts none;
    eng::render::ImageData banner = PaintImage(ImageKey{ImageSet::InfoMessage, 4}, none);
    EXPECT_GT(InkFraction(banner), 0.5f);
    eng::render::ImageData digit = PaintImage(ImageKey{ImageSet::Digit, 3}, none);
    EXPECT_EQ(96, digit.width);
}

TEST(InfoMessages, EveryPostedIdHasWording) {
    for (int id = 0; id < kInfoMessageCount; ++id) {
        // Ids 3 and 22 are the gaps in the numbering. Text and tone must agree on them, so a new
        // message needs both.
        bool unused = id == 3 || id == 22;
        EXPECT_EQ(unused, std::string(InfoMessageText(id)).empty()) << id;
        EXPECT_EQ(unused, InfoMessageTone(id) == InfoTone::Blank) << id;
    }
    // Ids outside the range, 27 just past the end and -1 below it, give an empty string and not a
    // null pointer.
    EXPECT_STREQ("", InfoMessageText(27));
    EXPECT_STREQ("", InfoMessageText(-1));
}

}  // namespace
}  // namespace game::assets

namespace game::assets {
namespace {

class CatalogCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::test::FreshTestDir("catalog_cache").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(CatalogCacheTest, SecondStartLoadsWhatTheFirstPainted) {
    std::vector<ImageKey> keys{ImageKey{ImageSet::Digit, 1}, Key(TitleImage::Logo), Key(ButtonImage::Play), ImageKey{ImageSet::MenuJapanese, 7}};
    std::vector<std::vector<uint8_t>> painted;
    {
        ImageCatalog first(dir_);
        first.Prewarm(keys, 2);
        EXPECT_EQ(4, first.PaintedCount());
        // Copies the pixels, since the first catalogue is destroyed at the end of this block. Only
        // files in the directory can then reach the second one.
        for (ImageKey k : keys) painted.push_back(first.Get(k).pixels);
    }
    ImageCatalog second(dir_);
    second.Prewarm(keys, 2);
    EXPECT_EQ(0, second.PaintedCount());
    EXPECT_EQ(4, second.LoadedFromCacheCount());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(painted[i], second.Get(keys[i]).pixels) << NameOf(keys[i]);
    // Checks against a fresh painting as well, so a wrong image that was faithfully stored and
    // reloaded would still be caught.
    EXPECT_EQ(PaintImage(keys[1], ArtFonts::Load()).pixels, second.Get(keys[1]).pixels);
}

TEST_F(CatalogCacheTest, PrewarmOnThreadsPaintsWhatGetPaints) {
    std::vector<ImageKey> keys;
    // Steps of five over the 27 messages give the indexes 0, 5, 10, 15, 20 and 25, so six keys are
    // shared among four threads.
    for (int i = 0; i < ImageCount(ImageSet::InfoMessage); i += 5) keys.push_back(ImageKey{ImageSet::InfoMessage, i});
    ImageCatalog threaded;
    threaded.Prewarm(keys, 4);
    ImageCatalog serial;
    for (ImageKey k : keys) EXPECT_EQ(serial.Get(k).pixels, threaded.Get(k).pixels) << NameOf(k);
    // The Get calls above must find the prewarmed images. Painting any of them again would push
    // the count past six.
    EXPECT_EQ(static_cast<int>(keys.size()), threaded.PaintedCount());
}

}  // namespace
}  // namespace game::assets
