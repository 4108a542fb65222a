// Sliders: the value stays in range, changes are announced once, and dragging follows the pointer.
#include "engine/ui/ui_slider.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// Sliders built here report through onValueChanged into the shared changes list, so a test
// compares that whole list and fails on an extra announcement as well as on a missing one.
class UiSliderTest : public UiFixture {
protected:
    // A 400 x 40 track centred on the canvas, so x 340..740; range 0..10 unless told.
    UiSlider& MakeSlider(float min = 0.0f, float max = 10.0f) {
        // The track is an image so that it takes pointer hits itself. The callback is attached
        // after construction, so the starting value is never recorded.
        GameObject& track = ImageElement("Track", {400, 40});
        UiSlider& s = track.AddComponent<UiSlider>(min, max, min);
        s.onValueChanged = [this](float v) { changes.push_back(v); };
        return s;
    }
    // Maps a fraction of the track to a canvas point: 0.25 gives x = 340 + 100 = 440. Fractions
    // outside 0..1 are allowed and land off the track, as 3.0 does at x = 1540.
    static glm::vec2 Along(float fraction) { return {340.0f + 400.0f * fraction, 960.0f}; }

    std::vector<float> changes;
};

TEST_F(UiSliderTest, ValuesAreClampedIntoTheRange) {
    struct Case {
        float set;
        bool whole;
        float expected;
    };
    const Case cases[] = {{-5, false, 0}, {15, false, 10}, {3.3f, false, 3.3f}, {3.6f, true, 4}, {9.7f, true, 10}, {NAN, false, 7}};
    for (const Case& c : cases) {
        UiSlider& s = MakeSlider();
        s.wholeNumbers = c.whole;
        // A known start of 7 gives the NAN row its meaning: a value that is not a number is
        // ignored and the old 7 stays.
        s.SetValue(7);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.Value(), c.expected) << "set " << c.set;
    }
}

TEST_F(UiSliderTest, ChangesAreAnnouncedOnlyWhenTheValueMoves) {
    UiSlider& s = MakeSlider();
    s.SetValue(4);
    s.SetValue(4);
    s.SetValue(25);  // clamps to 10
    s.SetValue(11);  // still 10
    // The silent set still replaces the stored value, so the next range starts from 2 and pulls it
    // up to 5. Starting from 10 it would have stopped at 8.
    s.SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(s.Value(), 2);
    s.SetRange(5, 8);  // the value is pulled into the new range, and that is a change
    s.SetRange(8, 6);  // swapped bounds; 5 is clamped to 6
    // The value 6 already lies inside 0..100, so widening the range adds no entry.
    s.SetRange(0, 100);
    EXPECT_EQ(changes, (std::vector<float>{4, 10, 5, 6}));
    EXPECT_FLOAT_EQ(s.Min(), 0);
    EXPECT_FLOAT_EQ(s.Max(), 100);
}

TEST_F(UiSliderTest, PressingJumpsAndDraggingFollowsUntilRelease) {
    UiSlider& s = MakeSlider();
    Down(Along(0.25f));
    EXPECT_TRUE(s.IsDragging());
    Frame(Along(0.5f));
    Frame(Along(0.5f));    // no movement, no announcement
    Frame(Along(3.0f));    // far past the end (and off the track) still drags
    // The release position is not applied. If it were, 0.1 would announce a value of 1 after the
    // 10.
    Up(Along(0.1f));
    Frame(Along(0.9f));    // moving after release changes nothing
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 5.0f, 10.0f}));
    EXPECT_FALSE(s.IsDragging());
}

TEST_F(UiSliderTest, DirectionDecidesWhichEndIsTheMinimum) {
    struct Case {
        UiSlider::Direction direction;
        glm::vec2 size;
        glm::vec2 pointer;  // 25% of the way along x and y from the bottom-left of a centred track
        float expected;
    };
    const Case cases[] = {
        {UiSlider::Direction::LeftToRight, {400, 400}, {440, 860}, 2.5f},
        {UiSlider::Direction::RightToLeft, {400, 400}, {440, 860}, 7.5f},
        {UiSlider::Direction::BottomToTop, {400, 400}, {440, 860}, 2.5f},
        {UiSlider::Direction::TopToBottom, {400, 400}, {440, 860}, 7.5f},
    };
    for (const Case& c : cases) {
        // Switches off the tracks of earlier passes, which sit at the same place, so that they
        // cannot take this pass's tap.
        S().ForEachObject([&](GameObject& o) { o.SetActive(false); });
        UiSlider& s = MakeSlider();
        // The square size makes the vertical cases measurable: the track now spans y 760..1160, so
        // 860 is (860 - 760) / 400 = 0.25 of the way up. A 40-high track would not even contain
        // that point.
        s.Object().GetComponent<UiRect>()->size = c.size;
        s.direction = c.direction;
        Tap(c.pointer);
        EXPECT_FLOAT_EQ(s.Value(), c.expected) << static_cast<int>(c.direction);
    }
}

TEST_F(UiSliderTest, TheHandleDragsTheSliderAndFollowsTheValue) {
    UiSlider& s = MakeSlider();
    GameObject& fill = Element("Fill", {}, {}, &s.Object());
    fill.GetComponent<UiRect>()->Stretch();
    GameObject& handle = ImageElement("Handle", {40, 60}, {}, &s.Object());
    s.fill = fill.GetComponent<UiRect>();
    s.handle = handle.GetComponent<UiRect>();
    s.SetValue(5);
    // Value 5 puts the handle at mid-track, on top of it. The press below must therefore reach the
    // slider through the handle's parent.
    ASSERT_EQ(ui.HitTest(S(), kCentre), &handle);

    Down(kCentre);  // on the handle, which has no handlers of its own
    Frame(Along(0.8f));
    Up(Along(0.8f));
    // Pressing at 0.5 yields 5 again, which is no change, so only the drag to 8 follows. The fill
    // is then 0.8 * 400 = 320 wide.
    EXPECT_EQ(changes, (std::vector<float>{5, 8}));
    EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 0.8f);
    EXPECT_NEAR(fill.GetComponent<UiRect>()->Layout().CanvasSize().x, 320.0f, 1e-3f);
    EXPECT_NEAR(handle.GetComponent<UiRect>()->Layout().CanvasCenter().x, Along(0.8f).x, 1e-3f);
}

TEST_F(UiSliderTest, CopiesOfASliderMoveTheirOwnFillAndHandle) {
    GameObject& proto = S().CreateTemplate("Volume");
    proto.AddComponent<UiRect>(glm::vec2(400, 40));
    proto.AddComponent<UiImage>();
    GameObject& fill = S().CreateObject("Fill");
    fill.SetParent(&proto, false);
    fill.AddComponent<UiRect>().Stretch();
    GameObject& knob = S().CreateObject("Knob");
    // Knob sits under Fill, not directly under the slider, so copying must redirect references to
    // deeper descendants too.
    knob.SetParent(&fill, false);
    knob.AddComponent<UiRect>();
    UiSlider& original = proto.AddComponent<UiSlider>(0.0f, 1.0f, 0.0f);
    original.fill = fill.GetComponent<UiRect>();
    original.handle = knob.GetComponent<UiRect>();

    const glm::vec2 templateFill = fill.GetComponent<UiRect>()->anchorMax;
    GameObject& copy = S().Instantiate(proto);
    UiSlider& s = *copy.GetComponent<UiSlider>();
    ASSERT_NE(s.fill, nullptr);
    // The copied slider must point at its own children. Had it kept the template's pointers,
    // setting 0.6 would stretch the template's fill instead.
    EXPECT_EQ(&s.fill->Object(), copy.FindChild("Fill"));
    EXPECT_EQ(&s.handle->Object(), copy.FindChild("Fill")->FindChild("Knob"));
    s.SetValue(0.6f);
    EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 0.6f);
    EXPECT_EQ(fill.GetComponent<UiRect>()->anchorMax, templateFill) << "the template is untouched";
}

TEST_F(UiSliderTest, ANonInteractableSliderIgnoresThePointer) {
    UiSlider& s = MakeSlider();
    s.interactable = false;
    Down(Along(0.5f));
    Frame(Along(0.9f));
    Up(Along(0.9f));
    EXPECT_TRUE(changes.empty());
    s.SetValue(3);  // code may still set it
    EXPECT_EQ(changes, (std::vector<float>{3}));
}

}  // namespace
}  // namespace eng::ui::test
