// The GL ES renderer end to end, on a real context (run under Xvfb with Mesa's software GL): each
// case draws a small frame and reads the pixels back.
#include "engine/render/gl/gl_renderer.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/render/projection.hpp"

namespace {

using namespace eng::render;

// Channels run from 0 to 255. They are ints rather than bytes so that a failed check prints
// numbers, not characters.
struct Rgb {
    int r, g, b;
};

// Each case calls Open first, which sets window, renderer and size, then DrawAndRead, which
// refills image for At to sample. Only the latest frame is kept, so a colour to be compared across
// two draws has to be copied out before the second one.
class GlRendererTest : public ::testing::Test {
protected:
    // Returns void because the fatal ASSERT macros can only be used in functions that do. The same
    // goes for DrawAndRead.
    void Open(glm::ivec2 size) {
        eng::SdlWindowOptions options;
        options.size = size;
        options.vsync = false;
        // The pixels are read back from GL, which needs no one to see them. Where the
        // virtual X server cannot be reached, off screen does as well as a window.
        options.offscreenWithoutDisplay = true;
        std::string error;
        window = eng::CreateSdlWindow(options, &error);
        ASSERT_TRUE(window) << error;
        // Polling once fills in the screen size. It must equal the size asked for, since the cases
        // work out their pixel positions from it.
        eng::InputState input;
        window->PollEvents(input);
        ASSERT_EQ(input.screenSize, glm::vec2(size));
        renderer = dynamic_cast<GlRenderer*>(&window->GetRenderer());
        ASSERT_TRUE(renderer);
        this->size = size;
    }

    void DrawAndRead(const RenderFrame& frame) {
        renderer->Draw(frame);
        image = renderer->ReadPixels();
        ASSERT_EQ(image.width, size.x);
        ASSERT_EQ(image.height, size.y);
    }

    // Image rows run from the top down, so y is flipped: in a 480 px tall image, y = 80 reads row
    // 399. Positions outside the image are clamped to its edge. Each read also checks that the
    // frame came out opaque.
    Rgb At(glm::vec2 windowPixel) const {  // origin bottom-left, like the input
        int x = glm::clamp(static_cast<int>(windowPixel.x), 0, image.width - 1);
        int y = glm::clamp(image.height - 1 - static_cast<int>(windowPixel.y), 0, image.height - 1);
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        EXPECT_EQ(p[3], 255);
        return {p[0], p[1], p[2]};
    }

    static void ExpectNear(Rgb got, Rgb want, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    // The clear colour times 255 is 51, 102, 153, which is what the letterbox case expects
    // wherever no UI was drawn.
    static RenderFrame Blank() {
        RenderFrame f;
        f.camera.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
        return f;
    }

    std::unique_ptr<eng::Window> window;
    GlRenderer* renderer = nullptr;
    glm::ivec2 size{0};
    ImageData image;
};

TEST_F(GlRendererTest, UiCanvasIsLetterboxedOnALandscapeWindow) {
    Open({480, 270});
    RenderFrame f = Blank();
    UiDraw full;
    full.center = {540, 960};
    full.size = {1080, 1920};
    full.color = {1, 0, 0, 1};
    f.ui.push_back(full);
    DrawAndRead(f);
    // 270 px tall shows the canvas at 0.140625 a unit: 152 px wide, centred.
    ExpectNear(At({240, 135}), {255, 0, 0}, 1, "canvas centre");
    // Half of 152 px is 76, so the canvas spans about x = 164 to 316. The samples at 170 and 158
    // sit 6 px either side of its left edge.
    ExpectNear(At({240 - 70, 5}), {255, 0, 0}, 1, "just inside the canvas");
    ExpectNear(At({240 - 82, 135}), {51, 102, 153}, 1, "the bar beside the canvas keeps the scene");
    ExpectNear(At({5, 135}), {51, 102, 153}, 1, "window edge");
}

TEST_F(GlRendererTest, TexturesAreTheRightWayUpAndUvRectsPickTheirPart) {
    Open({270, 480});
    // The first row of pixels is the top of the image, so red is above blue.
    ImageData img{1, 2, {255, 0, 0, 255, /* bottom row: */ 0, 0, 255, 255}};
    TextureId tex = renderer->CreateTexture(img, false);
    RenderFrame f = Blank();
    // This window shows the canvas at 0.25 px a unit, so the first quad covers x = 0 to 135 and
    // the second 135 to 270. The samples at x = 60 and x = 210 fall well inside one each.
    UiDraw whole;
    whole.texture = tex;
    whole.center = {270, 960};
    whole.size = {540, 1920};
    f.ui.push_back(whole);
    UiDraw topHalf = whole;
    topHalf.center.x = 810;
    topHalf.uvRect = {0.0f, 0.5f, 1.0f, 1.0f};  // v runs up: 0.5..1 is the image's top half
    f.ui.push_back(topHalf);
    DrawAndRead(f);
    ExpectNear(At({60, 400}), {255, 0, 0}, 1, "top of the image at the top");
    ExpectNear(At({60, 80}), {0, 0, 255}, 1, "bottom at the bottom");
    // At this height the first quad shows blue. Here v is 0.5 + 0.5 * 80 / 480, about 0.58, which
    // still lies in the red row; any visible blend with the blue row would exceed the tolerance.
    ExpectNear(At({210, 80}), {255, 0, 0}, 1, "the top half stretched over the whole quad");
}

TEST_F(GlRendererTest, UnlitColoursComeOutAsGivenAndInstancesKeepTheirOwn) {
    Open({270, 480});
    MeshId quad = renderer->CreateMesh(mesh::Quad({1, 1}));
    RenderFrame f = Blank();
    f.camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    f.camera.fovYDegrees = 40.0f;
    MeshDraw square{quad, {}, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.8f, 0))};
    square.material.color = {0.8f, 0.3f, 0.1f, 1.0f};
    // With emission at 1 the pixel should be the material's own colour whatever the light: 0.8,
    // 0.3, 0.1 times 255 gives 204, 77, 26.
    square.material.emission = 1.0f;
    f.meshes.push_back(square);
    InstancedDraw copies;
    copies.mesh = quad;
    copies.material.emission = 1.0f;
    copies.material.color = {1.0f, 1.0f, 0.5f, 1.0f};  // multiplies each copy's colour
    for (int i = 0; i < 2000; ++i) {
        // Even copies stack up at x = -0.5 and odd ones at 0.5, each 0.001 behind the one before,
        // so no two share a depth. The scale applies before the move and leaves the positions
        // alone.
        copies.worlds.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(i % 2 ? 0.5f : -0.5f, -0.8f, -0.001f * i)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)));
        copies.colors.push_back(i % 2 ? glm::vec4(0, 1, 1, 1) : glm::vec4(1, 0, 1, 1));
    }
    f.instanced.push_back(copies);
    DrawAndRead(f);
    // Projects with the frame's own camera, so the sampled pixels follow the points if the view is
    // changed.
    auto screen = [&](glm::vec3 p) { return glm::vec2(WorldToWindow(f.camera, glm::vec2(size), p)); };
    ExpectNear(At(screen({0, 0.8f, 0})), {204, 77, 26}, 3, "unlit mesh colour, sRGB in and out");
    ExpectNear(At(screen({-0.5f, -0.8f, 0})), {255, 0, 128}, 3, "even copies: magenta times the material");
    ExpectNear(At(screen({0.5f, -0.8f, 0})), {0, 255, 128}, 3, "odd copies: cyan times the material");
    const GlRendererStats& s = renderer->LastStats();
    EXPECT_EQ(s.instances, 2000);
    // The single square counts too, so the limit leaves room for a colour call and a shadow call
    // for each of the two draws.
    EXPECT_LE(s.drawCalls, 4);  // two thousand copies: one call, one more for their shadows
}

TEST_F(GlRendererTest, ABoxShadowsTheFloorBelowItAlongTheLight) {
    Open({270, 480});
    MeshId floor = renderer->CreateMesh(mesh::Box({20, 0.2f, 20}));
    MeshId box = renderer->CreateMesh(mesh::Box({1, 1, 1}));
    RenderFrame f = Blank();
    // The small z offset keeps the view from being exactly parallel to the up vector, for which
    // lookAt has no valid result.
    f.camera.view = glm::lookAt(glm::vec3(0, 12, 0.01f), glm::vec3(0), glm::vec3(0, 1, 0));
    f.light.direction = glm::normalize(glm::vec3(1, -1, 0));  // shadow lands 2 units to +x of the box
    f.light.ambient = glm::vec3(0.3f);
    // The floor is 0.2 thick, so lowering it by 0.1 puts its top at y = 0, the height of the
    // points sampled below.
    f.meshes.push_back({floor, {}, glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0))});
    f.meshes.push_back({box, {}, glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 2.0f, 0))});
    DrawAndRead(f);
    auto screen = [&](glm::vec3 p) { return glm::vec2(WorldToWindow(f.camera, glm::vec2(size), p)); };
    // The box's centre is 2 above the floor at x = -1.5, so its shadow is centred at x = 0.5. The
    // lit point has the same x but lies 3 units along z, clear of the shadow.
    Rgb shaded = At(screen({0.5f, 0, 0})), lit = At(screen({0.5f, 0, 3.0f}));
    EXPECT_LT(shaded.r, lit.r * 0.7f) << shaded.r << " vs " << lit.r;

    // Redrawing without the caster must bring the same point up to the lit value, which shows the
    // shadow alone had darkened it.
    f.meshes[1].material.castsShadow = false;
    DrawAndRead(f);
    EXPECT_NEAR(At(screen({0.5f, 0, 0})).r, lit.r, 2);
}

TEST_F(GlRendererTest, SpritesBlendAndHigherOrdersDrawOnTop) {
    Open({270, 480});
    RenderFrame f = Blank();
    f.camera.clearColor = {0, 0, 0, 1};
    f.camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    SpriteDraw half;
    // Half of 255 is 127.5, so the blend is expected on the stored values; blending in linear
    // light would give about 188.
    half.color = {1, 1, 1, 0.5f};
    half.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    f.sprites.push_back(half);
    SpriteDraw top, under;
    top.color = {1, 0, 0, 1};
    top.order = 1;
    top.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, -1));  // farther, but a higher order
    under.color = {0, 1, 0, 1};
    under.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0));
    // Red is submitted first and lies farther away, so drawing by submission or by distance alone
    // would leave green on top. Only the order field can make red win.
    f.sprites.push_back(top);
    f.sprites.push_back(under);
    DrawAndRead(f);
    auto screen = [&](glm::vec3 p) { return glm::vec2(WorldToWindow(f.camera, glm::vec2(size), p)); };
    ExpectNear(At(screen({0, 1, 0})), {128, 128, 128}, 2, "half-transparent white over black");
    // Sprites do not write depth, so the later (higher order) one covers the nearer one.
    ExpectNear(At(screen({0, -1, 0})), {255, 0, 0}, 1, "higher order on top");
}

}  // namespace
