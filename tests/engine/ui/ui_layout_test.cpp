// Anchored layout: where rectangles land on the canvas for the placements the game uses, nested
// parents, pivots, stretching, and the parent's rotation and scale carried into children.
#include "engine/ui/ui_layout.hpp"

#include <gtest/gtest.h>

#include "engine/render/frame_packing.hpp"
#include "engine/scene/game_object.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// Checks where anchored rectangles land, in canvas units on a 1080 x 1920 canvas with y upwards.
// Each test sets anchors, pivot, offset, size or transform and then asks the rectangle for its
// layout, which reflects the current values without a build in between. Expected numbers are
// worked out by hand, except in the last test, which compares the quad built for the renderer with
// the corners the layout reports.
constexpr float kEps = 1e-3f;

// A failure is reported at the lines in here, so the text passed in is what identifies the case.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// The position is the offset of the pivot from the anchor, and the size is added to the span
// between the two anchors. A point anchor has no span, so the size stands as given; stretched over
// the full width, -80 gives 1080 - 80 = 1000. The corner badge has its pivot at (1080 - 20, 1920 -
// 20) = (1060, 1900), and half its size back from there is the centre (1010, 1875).
struct Placement {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 center, canvasSize;  // expected
};

using UiLayoutTest = UiFixture;

TEST_F(UiLayoutTest, TopLevelPlacementsAgainstTheCanvas) {
    const Placement cases[] = {
        {"card left of centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-254, 172}, {300, 400}, {286, 1132}, {300, 400}},
        {"menu shown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {292, 0}, {500, 1200}, {832, 960}, {500, 1200}},
        {"ticker far off screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-1500, 800}, {2000, 80}, {-960, 1760}, {2000, 80}},
        {"panel resting on a bottom anchor", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 1680}, {1000, 200}, {540, 1780}, {1000, 200}},
        {"badge in the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1010, 1875}, {100, 50}},
        {"pivot at the bottom-left corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {640, 1010}, {200, 100}},
        {"stretched with a 40 unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {540, 960}, {1000, 1840}},
        {"full-width bar, 80 high, 300 up", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 80}, {540, 340}, {1080, 80}},
        {"stretch with an off-centre pivot", {0, 0}, {1, 1}, {0, 0}, {10, 20}, {0, 0}, {550, 980}, {1080, 1920}},
    };
    for (const Placement& c : cases) {
        GameObject& o = S().CreateObject(c.name);
        UiRect& r = o.AddComponent<UiRect>(c.size, c.position);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        const UiLayout l = r.Layout();
        ExpectNear(l.CanvasCenter(), c.center, c.name);
        ExpectNear(l.CanvasSize(), c.canvasSize, c.name);
        EXPECT_NEAR(l.CanvasRotationDegrees(), 0.0f, kEps) << c.name;
    }
}

TEST_F(UiLayoutTest, ChildrenAnchorToTheNearestRectangleAbove) {
    GameObject& panel = Element("Panel", {400, 800}, {292, 0});  // spans x 632..1032, y 560..1360
    GameObject& group = S().CreateObject("Plain group", &panel);  // no rectangle: passes the panel's on
    group.SetLocalPosition({500, 500, 0});                        // and its transform is not UI placement
    GameObject& icon = Element("Icon", {100, 100}, {10, -10}, &group);
    UiRect& r = *icon.GetComponent<UiRect>();
    r.SetAnchor({0, 1});
    r.pivot = {0, 1};
    // The panel's top-left corner is (632, 1360). The offset puts the icon's own top-left at (642,
    // 1350), and half of 100 inwards gives the centre.
    ExpectNear(r.Layout().CanvasCenter(), {692, 1300}, "top-left of the panel");

    GameObject& bar = Element("Bar", {-20, 30}, {0, 0}, &icon);
    UiRect& b = *bar.GetComponent<UiRect>();
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 0};
    b.pivot = {0.5f, 0};
    // The icon spans x 642 to 742 and its bottom is at y 1250. The bar stands on that edge, 30
    // high, so its centre is 15 above it.
    ExpectNear(b.Layout().CanvasCenter(), {692, 1265}, "along the icon's bottom");
    ExpectNear(b.Layout().CanvasSize(), {80, 30}, "icon's width less 20");

    // Moving the parent moves everything inside it.
    panel.GetComponent<UiRect>()->anchoredPosition = {-514, 0};
    // The offset goes from 292 to -514, a shift of -806, which must reach the bar through the icon
    // and the plain group.
    ExpectNear(b.Layout().CanvasCenter(), {692 - 806, 1265}, "after the panel moved");
}

TEST_F(UiLayoutTest, ParentRotationAndScaleCarryIntoChildren) {
    GameObject& parent = Element("Parent", {200, 200});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = Element("Child", {50, 20}, {100, 0}, &parent);
    const UiLayout l = child.GetComponent<UiRect>()->Layout();
    // 100 to the parent's right, doubled and turned a quarter anticlockwise: 200 up.
    ExpectNear(l.CanvasCenter(), {540, 1160}, "centre");
    ExpectNear(l.CanvasSize(), {100, 40}, "size");
    EXPECT_NEAR(l.CanvasRotationDegrees(), 90.0f, kEps);
    // Turned, it covers 40 across and 100 up and down, not its unturned 100 x 40.
    EXPECT_TRUE(l.Contains({540 + 15, 1160 + 45}));
    EXPECT_FALSE(l.Contains({540 + 45, 1160 + 15}));
}

TEST_F(UiLayoutTest, RotationTurnsAboutThePivot) {
    GameObject& o = Element("Flag", {200, 100});
    o.GetComponent<UiRect>()->pivot = {0, 0};
    o.SetLocalEulerAngles({0, 0, 90});
    glm::vec2 corners[4];
    // Corners run anticlockwise from the bottom left, here the pivot. The bottom edge's 200 units
    // now go up, to y 1160, and the left edge's 100 go left, to x 440.
    o.GetComponent<UiRect>()->Layout().CanvasCorners(corners);
    ExpectNear(corners[0], {540, 960}, "pivot stays put");
    ExpectNear(corners[1], {540, 1160}, "bottom edge now points up");
    ExpectNear(corners[3], {440, 960}, "left edge now points left");
}

TEST_F(UiLayoutTest, ZeroScaleTakesNoHits) {
    GameObject& o = Element("Popped", {200, 100});
    o.SetLocalScale({0, 0, 1});
    // The tested point is the rectangle's own centre, so a miss can come only from the collapsed
    // size.
    EXPECT_FALSE(o.GetComponent<UiRect>()->Layout().Contains(kCentre));
}

// The renderer builds each quad from centre, size and rotation; whatever the element's transform
// (turned, mirrored, scaled unevenly), that quad must be the rectangle hit tests use.
TEST_F(UiLayoutTest, DrawnQuadCoversTheLaidOutRectangle) {
    struct Pose {
        float degrees;
        glm::vec2 scale;
    };
    const Pose poses[] = {{0, {1, 1}}, {30, {1, 1}}, {0, {-1, 1}}, {0, {1, -1}}, {200, {-1.5f, 0.5f}}};
    GameObject& root = Element("Root", {600, 300}, {-100, 50});
    root.AddComponent<UiImage>();
    // With the pivot off centre, turning or mirroring also moves the centre, so a mistake there
    // would show as well as one in the angle.
    root.GetComponent<UiRect>()->pivot = {0.25f, 0.75f};
    for (const Pose& p : poses) {
        root.SetLocalEulerAngles({0, 0, p.degrees});
        root.SetLocalScale({p.scale, 1});
        render::RenderFrame frame;
        ui.Build(S(), frame);
        ASSERT_EQ(frame.ui.size(), 1u);
        std::vector<render::QuadVertex> vertices;
        std::vector<render::QuadBatch> batches;
        // Fitting the reference canvas to a window of its own size leaves no border, so clip space
        // from -1 to 1 spans exactly the canvas.
        const CanvasMapping mapping = CanvasMapping::Fit(kReferenceCanvas);
        render::BuildUiQuads(frame.ui, mapping, vertices, batches);
        ASSERT_EQ(vertices.size(), 6u);
        glm::vec2 expected[4];
        root.GetComponent<UiRect>()->Layout().CanvasCorners(expected);
        // The quad is two triangles, six vertices in all; its corners in the layout's order are
        // found at these indices.
        const int vertexOfCorner[4] = {0, 1, 2, 5};
        for (int c = 0; c < 4; ++c) {
            // Undoes the projection to clip space: -1 becomes 0, 0 becomes the canvas centre and 1
            // the far edge.
            const glm::vec2 canvas = (glm::vec2(vertices[vertexOfCorner[c]].position) + 1.0f) * 0.5f * kReferenceCanvas;
            ExpectNear(canvas, expected[c], "corner");
        }
    }
}

}  // namespace
}  // namespace eng::ui::test
