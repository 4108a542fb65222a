#include "engine/platform/canvas_size.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(CanvasSize, PixelRatioIsHonouredUpToTheCap) {
    struct Case {
        glm::vec2 layout;
        double ratio;
        glm::ivec2 drawable;
    };
    const Case cases[] = {
        {{360, 640}, 1.0, {360, 640}},    // a plain screen
        {{360, 640}, 2.0, {720, 1280}},   // a 2x phone, drawn sharp
        {{360, 640}, 3.0, {720, 1280}},   // a 3x phone, drawn at the 2x cap
        {{412, 915}, 2.625, {824, 1830}}, // a tall phone: 1.5 M pixels, under the pixel cap
        {{333, 592}, 1.5, {500, 888}},    // fractional sizes round to whole pixels
        {{360, 640}, 0.0, {360, 640}},    // a browser that reports no ratio counts as 1
        {{0, 0}, 2.0, {1, 1}},            // a canvas not laid out yet still gets a drawable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanvasDrawableSize(c.layout, c.ratio), c.drawable)
            << c.layout.x << "x" << c.layout.y << " at " << c.ratio;
    }
}

TEST(CanvasSize, ALargeCanvasIsScaledDownToThePixelBudgetKeepingItsShape) {
    // A desktop browser's letterboxed table at 2x would be 1080 x 1920 (2.1 M pixels).
    const glm::ivec2 d = CanvasDrawableSize({540, 960}, 2.0);
    EXPECT_LE(static_cast<double>(d.x) * d.y, CanvasLimits{}.maxPixels * 1.01);
    EXPECT_NEAR(static_cast<double>(d.x) / d.y, 540.0 / 960.0, 0.002);
    EXPECT_GE(d.x, 540);  // never below the layout's own size at ratio 1
}

}  // namespace
}  // namespace eng
