#include <gtest/gtest.h>

#include "support/test_dir.hpp"

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_cache.hpp"
#include "engine/assets/canvas.hpp"

namespace eng::assets {
namespace {

namespace fs = std::filesystem;

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::test::FreshTestDir("asset_cache");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(AssetCacheTest, ImagesAndClipsComeBackAsStored) {
    AssetCache cache(dir_.string(), "images", "v1");
    EXPECT_FALSE(cache.LoadImage("logo"));
    Image image = MakeImage(3, 2, Hex(0x123456, 0.5f));
    ASSERT_TRUE(cache.StoreImage("logo", image));
    std::optional<Image> back = cache.LoadImage("logo");
    ASSERT_TRUE(back);
    EXPECT_EQ(image.pixels, back->pixels);

    audio::ClipData clip{22050, {0, 1, -1, 32767, -32768}};
    ASSERT_TRUE(cache.StoreClip("tune", clip));
    std::optional<audio::ClipData> clipBack = cache.LoadClip("tune");
    ASSERT_TRUE(clipBack);
    EXPECT_EQ(22050, clipBack->sampleRate);
    EXPECT_EQ(clip.samples, clipBack->samples);
}

TEST_F(AssetCacheTest, VersionsAreSeparateAndOldOnesAreRemovedPerKind) {
    AssetCache old(dir_.string(), "images", "v1");
    AssetCache other(dir_.string(), "music", "m1");
    ASSERT_TRUE(old.StoreImage("a", MakeImage(1, 1)));
    ASSERT_TRUE(other.StoreClip("b", audio::ClipData{44100, {1, 2}}));
    AssetCache current(dir_.string(), "images", "v2");
    EXPECT_FALSE(current.LoadImage("a"));
    current.RemoveOtherVersions();
    EXPECT_FALSE(fs::exists(old.Folder()));
    EXPECT_TRUE(other.LoadClip("b"));  // another kind's entries survive
}

TEST_F(AssetCacheTest, DamagedEntriesReadAsMissing) {
    AssetCache cache(dir_.string(), "images", "v1");
    ASSERT_TRUE(cache.StoreClip("tune", audio::ClipData{44100, std::vector<int16_t>(1000, 7)}));
    ASSERT_TRUE(cache.StoreImage("pic", MakeImage(4, 4)));
    for (const char* file : {"tune.clip", "pic.png"}) {
        fs::path path = fs::path(cache.Folder()) / file;
        fs::resize_file(path, fs::file_size(path) / 2);
    }
    EXPECT_FALSE(cache.LoadClip("tune"));
    EXPECT_FALSE(cache.LoadImage("pic"));
}

}  // namespace
}  // namespace eng::assets
