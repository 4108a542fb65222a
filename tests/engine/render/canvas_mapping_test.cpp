/*
 * Checks the geometry between the window, the 1080 x 1920 canvas and the 3D view.
 * CanvasMapping::Fit picks one scale and an offset for a window, and the conversions in both
 * directions are built on that pair. The projection tests cover the camera side: how the field of
 * view adapts to the window's shape, and where a world point lands in it. Window positions here
 * have y growing upwards.
 */
#include "engine/ui/canvas_mapping.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/projection.hpp"

namespace {

using eng::ui::CanvasMapping;

struct FitCase {
    const char* name;
    glm::vec2 window;
    float scale;
    glm::vec2 offset;
};

TEST(CanvasMapping, FitsTheWholeCanvasCentred) {
    // The scale is the smaller of width / 1080 and height / 1920, and the offset is half of what
    // is left over. For 1920 x 1080 that is 0.5625: the canvas is 607.5 wide, leaving bars of
    // 656.25 on each side.
    const FitCase cases[] = {
        {"desktop default, exact shape", {540, 960}, 0.5f, {0, 0}},
        {"reference size", {1080, 1920}, 1.0f, {0, 0}},
        {"landscape: bars left and right", {1920, 1080}, 0.5625f, {(1920 - 607.5f) / 2, 0}},
        {"tall phone: room above and below", {1080, 2340}, 1.0f, {0, 210}},
        {"square", {800, 800}, 800.0f / 1920.0f, {(800 - 450.0f) / 2, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasMapping m = CanvasMapping::Fit(c.window);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3f);
        // The canvas corners land inside the window, and at least one pair touches its edges.
        glm::vec2 lo = m.CanvasToWindow({0, 0}), hi = m.CanvasToWindow({1080, 1920});
        EXPECT_GE(lo.x, -1e-3f);
        EXPECT_GE(lo.y, -1e-3f);
        EXPECT_LE(hi.x, c.window.x + 1e-3f);
        EXPECT_LE(hi.y, c.window.y + 1e-3f);
        // Without this, a canvas drawn too small would still pass the bounds above.
        EXPECT_TRUE(std::abs(hi.x - lo.x - c.window.x) < 1e-2f || std::abs(hi.y - lo.y - c.window.y) < 1e-2f);
    }
}

TEST(CanvasMapping, WindowAndCanvasConversionsInvertEachOther) {
    for (glm::vec2 window : {glm::vec2(540, 960), glm::vec2(1920, 1080), glm::vec2(1179, 2556)}) {
        CanvasMapping m = CanvasMapping::Fit(window);
        // Two of the points lie outside the canvas, since positions in the bars must convert as
        // well.
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(292, -514), glm::vec2(540, 960), glm::vec2(1500, 1680)}) {
            glm::vec2 back = m.WindowToCanvas(m.CanvasToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        // The window's centre is the canvas centre whatever the shape.
        glm::vec2 centre = m.WindowToCanvas(window * 0.5f);
        EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
        // NDC spans the window exactly.
        glm::vec2 ndc = m.CanvasToNdc(m.WindowToCanvas(window));
        // The window's far corner maps to (1, 1) even when it lies beyond the canvas, so drawing
        // can reach into the bars.
        EXPECT_NEAR(ndc.x, 1.0f, 1e-5f);
        EXPECT_NEAR(ndc.y, 1.0f, 1e-5f);
    }
}

TEST(CanvasMapping, VisibleRectReachesPastTheCanvasOnLandscapeWindows) {
    // The rectangle holds left, bottom, right and top edges, not a size. The window is 1920 /
    // 0.5625 = 3413.3 canvas units wide, centred on 540, so it runs from about -1166.7 to 2246.7.
    glm::vec4 r = CanvasMapping::Fit({1920, 1080}).VisibleCanvasRect();
    EXPECT_NEAR(r.y, 0.0f, 1e-3f);
    EXPECT_NEAR(r.w, 1920.0f, 1e-3f);
    EXPECT_NEAR(r.x, 540.0f - 1920.0f / 0.5625f / 2.0f, 1e-2f);
    EXPECT_NEAR(r.z, 540.0f + 1920.0f / 0.5625f / 2.0f, 1e-2f);
}

TEST(CanvasMapping, MinimisedWindowStaysFinite) {
    // A zero-sized window would give a scale of 0, and converting back to the canvas would then
    // divide by it. The scale has to stay positive.
    CanvasMapping m = CanvasMapping::Fit({0, 0});
    glm::vec2 p = m.WindowToCanvas({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(m.scale, 0.0f);
}

TEST(Projection, NarrowWindowsWidenTheViewWideOnesKeepIt) {
    eng::render::Camera cam;
    cam.fovYDegrees = 50.0f;
    const float reference = 1080.0f / 1920.0f;
    EXPECT_FLOAT_EQ(eng::render::EffectiveFovY(cam, reference), glm::radians(50.0f));
    EXPECT_FLOAT_EQ(eng::render::EffectiveFovY(cam, 16.0f / 9.0f), glm::radians(50.0f));
    // On a tall phone the horizontal extent matches the reference shape's.
    const float tall = 1080.0f / 2340.0f;
    float fov = eng::render::EffectiveFovY(cam, tall);
    EXPECT_GT(fov, glm::radians(50.0f));
    // tan(fov / 2) times the aspect ratio is the horizontal half extent. Keeping it equal to the
    // reference's at 1080 x 2340 takes the vertical angle from 50 to about 59 degrees.
    EXPECT_NEAR(std::tan(fov / 2) * tall, std::tan(glm::radians(25.0f)) * reference, 1e-5f);
}

TEST(Projection, WorldToWindowFindsWhatTheCameraLooksAt) {
    eng::render::Camera cam;
    cam.view = glm::lookAt(glm::vec3(0, 5, 5), glm::vec3(1, 0, -1), glm::vec3(0, 1, 0));
    glm::vec3 centre = eng::render::WorldToWindow(cam, {540, 960}, {1, 0, -1});
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);
    // Further up in the world is further up on screen; behind the camera is flagged.
    EXPECT_GT(eng::render::WorldToWindow(cam, {540, 960}, {1, 1, -1}).y, centre.y);
    // This point is behind the camera, which looks down and away from it. Callers can tell by a
    // depth above 1, as x and y mean nothing there.
    EXPECT_GT(eng::render::WorldToWindow(cam, {540, 960}, {0, 10, 10}).z, 1.0f);
}

}  // namespace
