/*
 * Checks that ScreenPointOf undoes ScreenPointToRay: a pixel becomes a ray, a point is taken some
 * depth along it, and projecting that point must give the pixel back.
 */
#include "engine/scene/picking.hpp"

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/headless_harness.hpp"

namespace eng {
namespace {

// A point on the ray through a pixel lands back on that pixel, for either window shape, any depth.
TEST(ScreenPoint, IsTheInverseOfTheRayThroughAPixel) {
    test::HeadlessHarness h;
    h.Load("Eye", [](Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetPosition({0.0f, 11.0f, 8.75f});
        cam.SetEulerAngles({48.677f, 180.0f, 0.0f});
        cam.AddComponent<CameraComponent>().fieldOfView = 60.0f;
    });
    const GameObject& cam = *h.GetScene().Find("Main Camera");
    const CameraComponent& settings = *MainCamera(h.GetScene());
    const vec2 screens[] = {{540.0f, 960.0f}, {1280.0f, 720.0f}};
    // Fractions rather than pixels, so the same spots are tried in the tall and the wide window:
    // {0.02, 0.97} of 540 by 960 is pixel (10.8, 931.2).
    const vec2 fractions[] = {{0.5f, 0.5f}, {0.02f, 0.97f}, {0.9f, 0.1f}, {0.31f, 0.64f}};
    for (vec2 screen : screens)
        for (vec2 f : fractions)
            for (float depth : {0.5f, 6.0f, 40.0f}) {
                const vec2 pixel = f * screen;
                const Ray ray = ScreenPointToRay(cam, settings, pixel, screen);
                // Starts off the screen, so a call that returned true without writing a result
                // would fail the comparisons.
                vec2 back(-1.0f);
                ASSERT_TRUE(ScreenPointOf(h.GetScene(), ray.origin + ray.direction * depth, screen, back));
                EXPECT_NEAR(back.x, pixel.x, 0.05f) << screen.x << " " << f.x << " " << depth;
                EXPECT_NEAR(back.y, pixel.y, 0.05f) << screen.x << " " << f.y << " " << depth;
            }
    vec2 unused;
    // A point three units behind the ray's origin has no pixel, so the projection must report
    // false.
    const Ray ahead = ScreenPointToRay(cam, settings, {270.0f, 480.0f}, {540.0f, 960.0f});
    EXPECT_FALSE(ScreenPointOf(h.GetScene(), ahead.origin - ahead.direction * 3.0f, {540.0f, 960.0f}, unused));
}

}  // namespace
}  // namespace eng
