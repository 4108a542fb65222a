/*
 * Checks the canvas by reading back what it leaves in small images: filled shapes, single blended
 * pixels, gradient colours, a blurred mask and one image pasted over another. Pixels are four
 * bytes each in row order with alpha last, so the loops start at byte 3 and step by 4, or index
 * `(y * width + x) * 4 + 3`. Each test builds its own images, so none depends on another having
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/canvas.hpp"

namespace eng::assets {
namespace {

// A fully covered pixel adds 1 and a half covered one about 0.5, so the sum is the painted area in
// pixels.
float AlphaSum(const Image& image) {
    float sum = 0.0f;
    for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i] / 255.0f;
    return sum;
}

TEST(Fill, CircleIsSolidInsideClearOutsideAndSmoothAtTheEdge) {
    Image image = MakeImage(64, 64);
    Fill(image, Circle({32.0f, 32.0f}, 20.0f), Hex(0xFF0000));
    Color centre = GetPixel(image, 32, 32);
    EXPECT_NEAR(1.0f, centre.r, 1e-3f);
    EXPECT_NEAR(1.0f, centre.a, 1e-3f);
    EXPECT_EQ(0.0f, GetPixel(image, 2, 2).a);
    // Coverage adds up to the disc's area, and some edge pixels are partly covered.
    EXPECT_NEAR(3.14159f * 400.0f, AlphaSum(image), 3.14159f * 400.0f * 0.01f);
    // The rim is about 2 * pi * 20 = 126 pixels long, so far more than 40 pixels should have an
    // alpha strictly between 0 and 255; a hard edge would give none.
    int partial = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) partial += (image.pixels[i] > 0 && image.pixels[i] < 255);
    EXPECT_GT(partial, 40);
}

// Fill skips and floods whole blocks from one distance sample; it must paint exactly what a
// pixel-by-pixel evaluation paints, for shapes of every kind.
TEST(Fill, BlockShortcutMatchesPerPixelEvaluation) {
    struct Case {
        const char* name;
        Shape shape;
        float softness;
    };
    std::vector<Case> cases{
        {"thin ring", Ring({50, 50}, 30, 2.5f), 1.0f},
        {"flat rotated ellipse", Rotate(Ellipse({50, 50}, {45, 6}), {50, 50}, 0.6f), 1.0f},
        {"star", Star({50, 50}, 45, 18, 5), 1.0f},
        {"subtracted", Subtract(RoundedRect({50, 50}, {40, 30}, 10), Circle({50, 50}, 20)), 1.0f},
        {"scaled capsule union", Union(Scale(Capsule({20, 20}, {80, 70}, 4), {50, 50}, 0.8f), Circle({80, 20}, 9)), 1.0f},
        {"soft shadow", Translate(RoundedRect({50, 50}, {30, 20}, 8), {3, 4}), 14.0f},
    };
    for (const Case& c : cases) {
        Image fast = MakeImage(100, 100);
        Fill(fast, c.shape, Hex(0x336699), c.softness);
        int worst = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Distances are taken at the pixel's centre, hence the half pixel added to both
                // coordinates.
                float d = c.shape.distance({x + 0.5f, y + 0.5f});
                // Coverage falls linearly over a band `softness` pixels wide, centred on the edge.
                // With softness 14, d = -7 gives 1, d = 0 gives 0.5 and d = 7 gives 0.
                float expected = std::clamp(0.5f - d / c.softness, 0.0f, 1.0f) * 255.0f;
                // The expected value is left unrounded and the cast drops the fraction, so any
                // difference below 2 passes the check that follows.
                worst = std::max(worst, static_cast<int>(std::abs(expected - fast.pixels[(y * 100 + x) * 4 + 3])));
            }
        }
        EXPECT_LE(worst, 1) << c.name;
    }
}

TEST(BlendPixel, ComposesSourceOver) {
    Image image = MakeImage(1, 1, Hex(0x0000FF));
    // Red becomes 1 * 0.5 and blue keeps 1 * (1 - 0.5), while alpha is 0.5 + 1 * 0.5 = 1.
    BlendPixel(image, 0, 0, Color{1, 0, 0, 0.5f});
    Color c = GetPixel(image, 0, 0);
    EXPECT_NEAR(0.5f, c.r, 0.01f);
    EXPECT_NEAR(0.5f, c.b, 0.01f);
    EXPECT_NEAR(1.0f, c.a, 0.01f);

    Image clear = MakeImage(1, 1);
    BlendPixel(clear, 0, 0, Color{0, 1, 0, 1}, 0.25f);  // keeps its colour, takes the coverage as alpha
    c = GetPixel(clear, 0, 0);
    EXPECT_NEAR(1.0f, c.g, 0.01f);
    EXPECT_NEAR(0.25f, c.a, 0.01f);
    BlendPixel(clear, 5, 5, Color{1, 1, 1, 1});  // outside: ignored, no crash
}

TEST(Gradient, InterpolatesStopsAndClampsBeyondTheEnds) {
    Paint p = LinearGradient({0, 0}, {100, 0}, {{0.0f, Hex(0x000000)}, {0.5f, Hex(0xFF0000)}, {1.0f, Hex(0xFFFFFF)}});
    EXPECT_NEAR(0.0f, p({-50, 0}).r, 1e-4f);
    // Only the position along the axis counts, so y = 9 changes nothing: x = 25 is t = 0.25,
    // halfway between the stops at 0 and 0.5.
    EXPECT_NEAR(0.5f, p({25, 9}).r, 1e-3f);
    EXPECT_NEAR(1.0f, p({50, 0}).r, 1e-4f);
    EXPECT_NEAR(0.0f, p({50, 0}).g, 1e-4f);
    EXPECT_NEAR(1.0f, p({150, 0}).g, 1e-4f);
    Paint r = RadialGradient({10, 10}, 10.0f, Hex(0xFFFFFF), Hex(0x000000));
    EXPECT_NEAR(1.0f, r({10, 10}).r, 1e-4f);
    EXPECT_NEAR(0.5f, r({15, 10}).r, 1e-3f);
}

TEST(BlurMask, SpreadsCoverageButKeepsItsTotal) {
    Mask m{9, 9, std::vector<uint8_t>(81, 0)};
    m.coverage[4 * 9 + 4] = 255;
    int grown = 0;
    Mask soft = BlurMask(m, 2, &grown);
    // A radius of 2 pads the mask by 6 on each side, so the lit pixel (4, 4) moves to (10, 10) in
    // a mask 21 wide. Lookups in the result must add `grown`.
    EXPECT_EQ(6, grown);
    EXPECT_EQ(9 + 12, soft.width);
    float total = 0;
    for (uint8_t v : soft.coverage) total += v;
    EXPECT_NEAR(255.0f, total, 40.0f);  // rounding of many small values
    EXPECT_LT(soft.At(4 + grown, 4 + grown), 255);
    EXPECT_GT(soft.At(4 + grown + 3, 4 + grown), 0);
}

TEST(Composite, PlacesTheSourceAtItsOffsetAndClips) {
    Image dst = MakeImage(4, 4);
    Image src = MakeImage(2, 2, Hex(0x00FF00));
    // Only source pixel (0, 0) lands inside, on the last pixel (3, 3); the other three fall off
    // the edge.
    Composite(dst, src, {3, 3});
    EXPECT_NEAR(1.0f, GetPixel(dst, 3, 3).a, 1e-3f);
    EXPECT_EQ(0.0f, GetPixel(dst, 2, 2).a);
}

}  // namespace
}  // namespace eng::assets
