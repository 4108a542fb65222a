/*
 * Checks the halving step that makes the next mip level from an image: the size it gives, the
 * averaged texels and the answer to malformed input. Filled builds a four-channel picture from a
 * formula, HalfSize reduces it, and At picks single channels out of the result to compare with
 * means worked out by hand. The cases share no state and can run in any order.
 */
#include "engine/render/mip_chain.hpp"

#include <gtest/gtest.h>

namespace eng::render {
namespace {

// Taking a plain function pointer means only lambdas without captures fit. Pixels are pushed row
// by row with four channels together, the layout At indexes.
ImageData Filled(int width, int height, uint8_t (*value)(int x, int y, int channel)) {
    ImageData image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) image.pixels.push_back(value(x, y, c));
    return image;
}

// For an image 2 wide, texel (1, 0) channel 1 is byte (0 * 2 + 1) * 4 + 1 = 5. Nothing is
// range-checked, so callers assert the size first.
uint8_t At(const ImageData& image, int x, int y, int channel) {
    return image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 +
                        static_cast<size_t>(channel)];
}

TEST(MipChain, LevelSizesFollowTheGlRuleDownToOneTexel) {
    struct Case { int width, height, halfWidth, halfHeight; };
    // Odd sides round down (7 x 5 gives 3 x 2), but a side of 1 stays 1, so 1 x 1 gives itself
    // back.
    const Case cases[] = {{256, 320, 128, 160}, {96, 128, 48, 64}, {1024, 384, 512, 192},
                          {7, 5, 3, 2}, {1, 8, 1, 4}, {3, 1, 1, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const ImageData half = HalfSize(Filled(c.width, c.height, [](int, int, int) -> uint8_t { return 9; }));
        EXPECT_EQ(half.width, c.halfWidth);
        EXPECT_EQ(half.height, c.halfHeight);
        ASSERT_EQ(half.pixels.size(), static_cast<size_t>(c.halfWidth * c.halfHeight * 4));
        for (uint8_t v : half.pixels) EXPECT_EQ(v, 9);  // a flat picture stays flat
    }
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfItsBlockPerChannel) {
    // A checker of 0 and 255 in red, a ramp in green, opaque: 2 x 2 blocks average to 128 red.
    const ImageData image = Filled(4, 2, [](int x, int y, int c) -> uint8_t {
        // Each block holds two 0s and two 255s: 510 / 4 = 127.5, rounded up to 128.
        if (c == 0) return (x + y) % 2 ? 255 : 0;
        if (c == 1) return static_cast<uint8_t>(10 * x + y);
        return c == 3 ? 255 : 0;
    });
    const ImageData half = HalfSize(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(At(half, 0, 0, 0), 128);
    EXPECT_EQ(At(half, 0, 0, 1), 6);   // (0 + 1 + 10 + 11) / 4 = 5.5, rounded up
    EXPECT_EQ(At(half, 1, 0, 1), 26);  // (20 + 21 + 30 + 31) / 4 = 25.5
    EXPECT_EQ(At(half, 1, 0, 3), 255);
}

TEST(MipChain, AnOddLastColumnAndRowStillCount) {
    // Only the last column and row are lit: a filter that dropped them would give black.
    const ImageData image = Filled(5, 3, [](int x, int y, int c) -> uint8_t {
        return c == 3 ? 255 : (x == 4 || y == 2) ? 240 : 0;
    });
    // The last block of an odd side takes three texels instead of two, so these two blocks hold 6
    // and 9 texels and each sum needs its own divisor.
    const ImageData half = HalfSize(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(At(half, 0, 0, 0), 80);   // rows 0-2 of columns 0-1: 2 of 6 lit
    EXPECT_EQ(At(half, 1, 0, 0), 133);  // rows 0-2 of columns 2-4: 5 of 9 lit (5 * 240 / 9 = 133.3)
}

TEST(MipChain, MalformedImagesGiveNothing) {
    ImageData shortPixels;
    shortPixels.width = 4;
    shortPixels.height = 4;
    // A 4 x 4 image needs 64 bytes, so averaging these 10 would read past the end.
    shortPixels.pixels.assign(10, 0);
    EXPECT_TRUE(HalfSize(shortPixels).pixels.empty());
    EXPECT_TRUE(HalfSize(ImageData{}).pixels.empty());
}

}  // namespace
}  // namespace eng::render
