// The UI's draw list: order, what is left out, the colours of button states and fading groups, and
// text pictures made only when the text changes.
#include "engine/ui/ui_system.hpp"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/assets/font.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// Builds UI from scene objects and inspects the draw list that UiSystem::Build makes of it. Draws
// builds a new frame on each call, so a test can change a component or move the pointer and see
// the effect at once. Order reduces the list to the tags stored in the red channel. The text tests
// also need a font from the machine and are skipped without one. Those about textures use a second
// UiSystem with a renderer, because the fixture's own has none and leaves the pictures in the
// labels.
class UiDrawTest : public UiFixture {
protected:
    std::vector<render::UiDraw> Draws() {
        render::RenderFrame frame;
        ui.Build(S(), frame);
        return frame.ui;
    }
    // Tags an image by its red channel so the draw list reads as a sequence of numbers.
    GameObject& Tagged(int tag, GameObject* parent = nullptr) {
        GameObject& o = ImageElement("E" + std::to_string(tag), {100, 100}, {}, parent);
        o.GetComponent<UiImage>()->color = glm::vec4(static_cast<float>(tag) / 100.0f, 1, 1, 1);
        return o;
    }
    std::vector<int> Order() {
        std::vector<int> tags;
        // Rounded, not cut off: tag / 100 is inexact in floats, and a product just under a whole
        // number would read as the tag below.
        for (const render::UiDraw& d : Draws()) tags.push_back(static_cast<int>(std::lround(d.color.r * 100.0f)));
        return tags;
    }
};

TEST_F(UiDrawTest, DrawsInHierarchyOrderAndSkipsWhatIsNotShown) {
    GameObject& a = Tagged(1);
    GameObject& b = Tagged(2, &a);
    Tagged(3, &b);
    Tagged(4, &a);
    GameObject& e = Tagged(5);
    GameObject& f = Tagged(6, &e);
    Tagged(7, &f);
    S().CreateObject("3D object").SetLocalPosition({1, 2, 3});  // not UI: nothing drawn for it
    // A plain object inside the UI passes its children through.
    GameObject& plain = S().CreateObject("Plain", &e);
    Tagged(8, &plain);
    // Parents come before their children and siblings in creation order: 1 holds 2 (with 3 inside)
    // and 4; 5 holds 6 (with 7 inside) and the plain object with 8.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Switching an object off takes its whole subtree, so 2 and 3 go. Hiding an image or making it
    // transparent drops only that image: 6 and 5 go, while 7 and 8 stay.
    b.SetActive(false);
    f.GetComponent<UiImage>()->visible = false;  // hidden, but its children still show
    e.GetComponent<UiImage>()->color.a = 0.0f;
    EXPECT_EQ(Order(), (std::vector<int>{1, 4, 7, 8}));
}

TEST_F(UiDrawTest, ElementsAreFoundWhereverTheirTreesBeginAndInTheirOrder) {
    // Roots in creation order, whichever of them got their rectangles first.
    GameObject& early = S().CreateObject("Early");          // becomes UI only later
    GameObject& holder = S().CreateObject("Plain holder");  // a root without a rectangle
    Tagged(2, &holder);
    S().CreateObject("Coin").SetLocalPosition({1, 0, 0});
    GameObject& tmpl = S().CreateTemplate("Badge");
    tmpl.AddComponent<UiRect>(glm::vec2(50.0f));
    tmpl.AddComponent<UiImage>().color = glm::vec4(0.05f, 1, 1, 1);
    Tagged(3);
    EXPECT_EQ(Order(), (std::vector<int>{2, 3})) << "the template itself is never drawn";

    early.AddComponent<UiRect>(glm::vec2(100.0f));
    early.AddComponent<UiImage>().color = glm::vec4(0.01f, 1, 1, 1);
    GameObject& copy = S().Instantiate(tmpl);
    // The early object takes first place by its creation, although it got its rectangle last. The
    // copy is the newest root and carries the template's tag, 5.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 5}));

    copy.SetParent(&holder, false);  // now part of an older tree, after its children
    // As the holder's last child the copy follows 2, and the holder's tree comes before the root
    // tagged 3.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 5, 3}));
    S().Destroy(holder);
    // Both 2 and 5 go with the holder. No step or frame has run since Destroy, so the list has to
    // leave out objects that still exist; the frame run next must not change the result.
    EXPECT_EQ(Order(), (std::vector<int>{1, 3})) << "a destroyed tree is gone before it is freed";
    h.RunFrames(1);
    EXPECT_EQ(Order(), (std::vector<int>{1, 3}));
}

TEST_F(UiDrawTest, ButtonsAreDrawnInTheirState) {
    GameObject& o = ImageElement("Button", {300, 120});
    o.GetComponent<UiImage>()->color = {1.0f, 0.5f, 0.0f, 1.0f};
    o.GetComponent<UiImage>()->texture = 3;
    UiButton& b = o.AddComponent<UiButton>();
    b.pressedTexture = 4;
    // Rebuilds the list on each call, so it shows the state left by the latest pointer event.
    auto drawn = [&] { return Draws().at(0); };

    EXPECT_EQ(drawn().color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    Move(kCentre);
    EXPECT_EQ(drawn().color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f) * b.hoverTint);
    Down(kCentre);
    EXPECT_EQ(drawn().color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f) * b.pressedTint);
    EXPECT_EQ(drawn().texture, 4u);
    // The button spans x 390 to 690 and this point is at 940, well outside, while the pointer is
    // still down.
    Move(kCentre + glm::vec2(400, 0));  // held but dragged off: no longer looks pressed
    EXPECT_EQ(drawn().texture, 3u);
    EXPECT_EQ(drawn().color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    Up(kCentre + glm::vec2(400, 0));
    b.interactable = false;
    // A press on a disabled button must show neither the pressed tint nor the pressed texture.
    Down(kCentre);
    EXPECT_EQ(drawn().color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f) * b.disabledTint);
    EXPECT_EQ(drawn().texture, 3u);
}

TEST_F(UiDrawTest, GroupsFadeEverythingInside) {
    GameObject& panel = Tagged(1);
    GameObject& inner = Tagged(2, &panel);
    inner.GetComponent<UiImage>()->SetAlpha(0.5f);
    panel.AddComponent<UiGroup>().alpha = 0.5f;
    inner.AddComponent<UiGroup>().alpha = 0.5f;
    const std::vector<render::UiDraw> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FLOAT_EQ(d[0].color.a, 0.5f);
    // The image's own 0.5, the inner group's 0.5 and the panel group's 0.5 multiply to 0.125. The
    // panel has only its own group on an opaque image, so it stays at 0.5: a group fades the
    // element it sits on as well.
    EXPECT_FLOAT_EQ(d[1].color.a, 0.125f);
    panel.GetComponent<UiGroup>()->alpha = 0.0f;
    // Unlike an image's own zero alpha, a group's zero alpha removes the children too.
    EXPECT_TRUE(Draws().empty());
}

class UiTextTest : public UiDrawTest {
protected:
    void SetUp() override {
        std::optional<std::string> path = assets::FindFontFile({"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "LiberationSans-Bold.ttf"});
        if (path) font = assets::FontFace::Open(*path);
        // Skipping in SetUp keeps the test body from running, so the tests may use the font
        // without checking it.
        if (!font) GTEST_SKIP() << "no Latin font installed";
        ui.SetDefaultFonts({font.get()});
    }
    std::unique_ptr<assets::FontFace> font;
};

TEST_F(UiTextTest, TextIsRasterisedOnlyWhenItChanges) {
    GameObject& o = Element("Score", {600, 100});
    UiText& t = o.AddComponent<UiText>("1200", 48.0f);
    Draws();
    Draws();
    // Two builds with nothing changed in between share one picture.
    ASSERT_EQ(t.RasterCount(), 1);
    EXPECT_GT(t.Image().width, 0) << "with no renderer the picture is kept";
    const glm::vec2 small = t.RasterSize();

    t.color = {1, 0, 0, 0.5f};
    o.GetComponent<UiRect>()->anchoredPosition = {100, 0};
    const std::vector<render::UiDraw> d = Draws();
    EXPECT_EQ(t.RasterCount(), 1) << "colour and position only move and tint the picture";
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].color, glm::vec4(1, 0, 0, 0.5f));

    t.text = "12000";
    Draws();
    EXPECT_EQ(t.RasterCount(), 2);
    EXPECT_GT(t.RasterSize().x, small.x);
    t.fontSize = 96.0f;
    Draws();
    EXPECT_EQ(t.RasterCount(), 3);
    // The size doubles, but the height is only asked to grow by half, as rasterised glyphs need
    // not scale exactly.
    EXPECT_GT(t.RasterSize().y, small.y * 1.5f);
    t.SetStyle(assets::TextStyle{});
    Draws();
    EXPECT_EQ(t.RasterCount(), 4);

    t.text.clear();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(UiTextTest, TextIsPlacedByItsAlignment) {
    struct Case {
        assets::HAlign h;
        assets::VAlign v;
        int edgeX, edgeY;  // which edges of the picture touch the rectangle's: -1 low, 1 high, 0 centred
    };
    const Case cases[] = {
        {assets::HAlign::Left, assets::VAlign::Top, -1, 1},
        {assets::HAlign::Center, assets::VAlign::Middle, 0, 0},
        {assets::HAlign::Right, assets::VAlign::Bottom, 1, -1},
    };
    // The canvas centre is (540, 960) and y grows upwards, so Top is the edge at 1060 and Bottom
    // the one at 860.
    GameObject& o = Element("Label", {600, 200});  // x 240..840, y 860..1060
    UiText& t = o.AddComponent<UiText>("Bet", 40.0f);
    // Added after the text but still drawn before it, so the text is at index 1 whatever the order
    // the components were added in.
    o.AddComponent<UiImage>().color = {0, 0, 0, 0.5f};  // drawn first, under the text
    for (const Case& c : cases) {
        t.horizontal = c.h;
        t.vertical = c.v;
        const std::vector<render::UiDraw> d = Draws();
        ASSERT_EQ(d.size(), 2u);
        const render::UiDraw& text = d[1];
        const glm::vec2 half = text.size * 0.5f;
        // Picks the picture's edge that the alignment should pin, or its centre, to compare with
        // the same line of the rectangle.
        const float x = c.edgeX < 0 ? text.center.x - half.x : c.edgeX > 0 ? text.center.x + half.x : text.center.x;
        const float y = c.edgeY < 0 ? text.center.y - half.y : c.edgeY > 0 ? text.center.y + half.y : text.center.y;
        EXPECT_NEAR(x, c.edgeX < 0 ? 240.0f : c.edgeX > 0 ? 840.0f : 540.0f, 1e-3f);
        EXPECT_NEAR(y, c.edgeY < 0 ? 860.0f : c.edgeY > 0 ? 1060.0f : 960.0f, 1e-3f);
    }
}

TEST_F(UiTextTest, PicturesAreUploadedToTheRenderer) {
    UiSystem drawing(&renderer);
    drawing.SetDefaultFonts({font.get()});
    GameObject& o = Element("Title", {600, 100});
    o.AddComponent<UiImage>();
    UiText& t = o.AddComponent<UiText>("Coin Carnival", 64.0f);
    o.SetLocalScale({2, 2, 1});
    render::RenderFrame frame;
    drawing.Build(S(), frame);
    // The renderer's figures for the last frame are read after this call; Build alone only fills
    // the draw list.
    renderer.Draw(frame);
    EXPECT_EQ(renderer.TextureCount(), 1);
    EXPECT_EQ(renderer.LastFrame().uiQuads, 2);
    EXPECT_EQ(renderer.LastFrame().unknownTextures, 0);
    EXPECT_NE(t.Texture(), 0u);
    EXPECT_EQ(t.Image().width, 0) << "the renderer holds the picture";
    // The raster size leaves the element's scale out, so the drawn size is twice as large.
    EXPECT_EQ(frame.ui[1].size, t.RasterSize() * 2.0f) << "the element's scale applies to its text";
}

TEST_F(UiTextTest, ChangingTextFreesTheOldPictureAndCopiesMakeTheirOwn) {
    UiSystem drawing(&renderer);
    drawing.SetDefaultFonts({font.get()});
    render::RenderFrame frame;
    GameObject& tmpl = S().CreateTemplate("Counter");
    tmpl.AddComponent<UiRect>(glm::vec2(400, 100), glm::vec2(0.0f));
    UiText& original = tmpl.AddComponent<UiText>("0", 48.0f);
    GameObject& counter = S().Instantiate(tmpl);
    UiText& t = *counter.GetComponent<UiText>();
    // The text is changed before the first build, so the template's "0" is never rasterised. The
    // ten values 111 to 1110 all differ, which gives exactly ten pictures.
    for (int i = 1; i <= 10; ++i) {
        t.text = std::to_string(i * 111);
        drawing.Build(S(), frame);
    }
    EXPECT_EQ(t.RasterCount(), 10);
    EXPECT_EQ(renderer.LiveTextureCount(), 1) << "a counter that keeps changing keeps one texture";

    // The source already holds a texture. Were its id copied along, two labels would share one
    // texture and destroying either would free it for both.
    GameObject& copy = S().Instantiate(counter);
    drawing.Build(S(), frame);
    UiText& c = *copy.GetComponent<UiText>();
    EXPECT_NE(c.Texture(), t.Texture()) << "the copy rasterised its own picture";
    S().Destroy(copy);
    // The label is destroyed in this step, and its texture goes with it.
    h.RunSteps(1);
    EXPECT_EQ(renderer.LiveTextureCount(), 1) << "a destroyed label frees its texture";
    EXPECT_EQ(original.Texture(), 0u) << "the template itself was never drawn";
}

// Uses the fixture without a font, so it runs on machines that have none installed.
TEST_F(UiDrawTest, TextWithoutAnyFontDrawsNothing) {
    GameObject& o = Element("Label", {600, 100});
    o.AddComponent<UiText>("Hello");
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
}  // namespace eng::ui::test
