/*
 * Drives the number widget through real scene steps and reads the result back from the images it
 * creates. A test sets fields on a widget, runs a step, and the widget compares its value with
 * what it last drew: a new digit count rebuilds the row of child objects, an equal count only
 * changes textures. Change animations run as sequences on the widget and write scale and alpha
 * into whatever row is current, one pass per step, so the exact number of steps matters. The digit
 * arithmetic is checked separately, without an engine.
 */
#include "game/media/digit_system.hpp"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "frontend_fixture.hpp"

namespace game {
namespace {

using CENTERING = DigitSystem::CENTERING;
using MODE = DigitSystem::MODE;

// Texture id of the digit sprite d is 100 + d, so an image's texture names the digit it shows.
constexpr eng::render::TextureId kDigitTexture = 100;

class DigitSystemTest : public testing::FrontendTest {
protected:
    // A widget whose digits are 50 units wide (the 0 sprite is 0.5 x 0.8 sprite units; the others
    // are wider, and must not matter) with a gap of -4.5: g = 45.5.
    DigitSystem& MakeWidget(CENTERING centering = CENTERING::LEFT, MODE mode = MODE::NORMAL) {
        // Each call loads a new scene in place of the last, so a widget from an earlier call must
        // not be touched again, and placeholder now points at the new widget's image. No step runs
        // here, which lets a test set further fields before the widget starts.
        DigitSystem* made = nullptr;
        Load([&](eng::Scene& scene) {
            eng::GameObject& object = scene.CreateObject("Counter");
            object.AddComponent<eng::ui::UiRect>(glm::vec2(300.0f, 80.0f), glm::vec2(-254.0f, 172.0f));
            placeholder = &object.AddComponent<eng::ui::UiImage>();
            DigitSystem& digits = object.AddComponent<DigitSystem>();
            digits.length = -4.5f;
            digits.centerMode = centering;
            digits.mode = mode;
            for (int d = 0; d < 10; ++d) {
                digits.numSprite[static_cast<size_t>(d)].texture = kDigitTexture + static_cast<eng::render::TextureId>(d);
                digits.numSprite[static_cast<size_t>(d)].size = d == 0 ? eng::vec2(0.5f, 0.8f) : eng::vec2(0.7f, 0.9f);
            }
            made = &digits;
        });
        return *made;
    }

    // Digits shown, highest first, read from the images' textures.
    static std::string Shown(const DigitSystem& w) {
        // spriteList begins with the ones digit, so the walk goes backwards: 42 is stored as
        // textures 102, 104 and comes out as "42".
        std::string s;
        for (auto it = w.spriteList.rbegin(); it != w.spriteList.rend(); ++it)
            s += static_cast<char>('0' + ((*it)->GetComponent<eng::ui::UiImage>()->texture - kDigitTexture));
        return s;
    }
    static float X(const eng::GameObject* digit) { return digit->GetComponent<eng::ui::UiRect>()->anchoredPosition.x; }
    static float Scale(const eng::GameObject* digit) { return digit->LocalScale().x; }

    eng::ui::UiImage* placeholder = nullptr;
};

TEST(DigitSystemArithmetic, DigitCountsAndDigitValues) {
    struct Case { int32_t value; int32_t digits; };
    // Any negative value counts as one digit, down to INT_MIN. The upper cases sit on both sides
    // of the step from nine to ten digits, the most an int32_t can need.
    const Case counts[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-5, 1}, {INT_MIN, 1},
                           {999'999'999, 9}, {1'000'000'000, 10}, {INT_MAX, 10}};
    for (const Case& c : counts) EXPECT_EQ(DigitSystem::GetDigit(c.value), c.digits) << c.value;

    EXPECT_EQ(DigitSystem::GetDigitValue(4321, 0), 1);
    EXPECT_EQ(DigitSystem::GetDigitValue(4321, 3), 4);
    // A position above the highest digit reads as 0. Position 9 below is the top one for INT_MAX,
    // 2147483647, and gives its leading 2.
    EXPECT_EQ(DigitSystem::GetDigitValue(4321, 4), 0);
    EXPECT_EQ(DigitSystem::GetDigitValue(INT_MAX, 9), 2);
    EXPECT_EQ(DigitSystem::GetDigitValue(INT_MAX, 0), 7);
}

TEST_F(DigitSystemTest, LayoutPerAlignment) {
    struct Case { CENTERING centering; int32_t value; std::vector<float> x; };  // x from the ones digit up
    // LEFT puts the highest digit at 0, so the ones digit of 123 lies at 2 * 45.5 = 91; RIGHT puts
    // the ones digit at 0. With CENTER only the starting offset is truncated, while the spacing
    // stays 45.5: 67, 21.5, -24, -69.5.
    const Case cases[] = {
        {CENTERING::LEFT, 7, {0.0f}},
        {CENTERING::LEFT, 123, {91.0f, 45.5f, 0.0f}},
        {CENTERING::RIGHT, 123, {0.0f, -45.5f, -91.0f}},
        // (n - 1) * trunc(g) / 2 in integers: 3 * 45 / 2 = 67, not 68.25.
        {CENTERING::CENTER, 1234, {67.0f, 21.5f, -24.0f, -69.5f}},
        {CENTERING::CENTER, 12, {22.0f, -23.5f}},
        {CENTERING::CENTER, 5, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << static_cast<int>(c.centering) << ", value " << c.value);
        DigitSystem& w = MakeWidget(c.centering);
        w.value = c.value;
        RunSteps(1);
        ASSERT_EQ(w.spriteList.size(), c.x.size());
        for (size_t i = 0; i < c.x.size(); ++i) {
            const eng::GameObject* digit = w.spriteList[i];
            EXPECT_EQ(digit->Name(), "NumberSprite");
            EXPECT_EQ(digit->Parent(), &w.Object());
            EXPECT_FLOAT_EQ(X(digit), c.x[i]) << i;
            EXPECT_FLOAT_EQ(digit->LocalPosition().x, c.x[i]) << i;
            // Every digit gets the 0 sprite's size. Sizing by the digit shown would give 70 x 90
            // for the others and upset the spacing.
            EXPECT_EQ(digit->GetComponent<eng::ui::UiRect>()->size, glm::vec2(50.0f, 80.0f));
            EXPECT_EQ(digit->LocalScale(), eng::vec3(1.0f, 1.0f, 1.0f));
            EXPECT_FALSE(digit->GetComponent<eng::ui::UiImage>()->raycastTarget);
        }
        EXPECT_EQ(Shown(w), std::to_string(c.value));
    }
}

TEST_F(DigitSystemTest, DigitsSitOnTheWidgetsOrigin) {
    DigitSystem& w = MakeWidget(CENTERING::RIGHT);
    w.value = 42;
    RunSteps(1);
    // The ones digit's centre is the widget's own position on the canvas.
    const glm::vec2 widgetCentre = w.Object().GetComponent<eng::ui::UiRect>()->Layout().CanvasCenter();
    const glm::vec2 onesCentre = w.spriteList[0]->GetComponent<eng::ui::UiRect>()->Layout().CanvasCenter();
    EXPECT_NEAR(onesCentre.x, widgetCentre.x, 1e-3f);
    EXPECT_NEAR(onesCentre.y, widgetCentre.y, 1e-3f);
}

TEST_F(DigitSystemTest, RebuildsOnlyWhenTheDigitCountChanges) {
    DigitSystem& w = MakeWidget();
    RunSteps(1);
    EXPECT_EQ(Shown(w), "0");
    w.value = 10;
    RunSteps(1);
    EXPECT_EQ(Shown(w), "10");

    w.value = 99;
    RunSteps(1);
    const std::vector<eng::GameObject*> twoDigits = w.spriteList;
    // The id is saved now because the pointer is no longer usable once the rebuild has destroyed
    // the object.
    const uint64_t tensId = twoDigits[1]->Id();

    w.value = 100;
    RunSteps(1);
    ASSERT_EQ(w.spriteList.size(), 3u);
    EXPECT_EQ(Shown(w), "100");
    EXPECT_EQ(engine->CurrentScene()->ObjectById(tensId), nullptr);  // the old row is gone
    EXPECT_EQ(w.Object().Children().size(), 3u);

    const std::vector<eng::GameObject*> threeDigits = w.spriteList;
    std::vector<uint64_t> ids;
    for (auto* d : threeDigits) ids.push_back(d->Id());
    w.value = 101;
    RunSteps(1);
    EXPECT_EQ(Shown(w), "101");
    ASSERT_EQ(w.spriteList.size(), 3u);
    // Equal ids prove that the same objects were kept and only their textures changed. Equal
    // pointers would not, since freed memory can be used again.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w.spriteList[i]->Id(), ids[i]);
    EXPECT_EQ(w.nowDigit, 3);
}

TEST_F(DigitSystemTest, RebuildClearsEverythingUnderTheWidget) {
    DigitSystem& w = MakeWidget();
    // Added before the first step, so it is already there when the first row is built. The rebuild
    // removes all children, not just old digits, so nothing else can be kept under a widget.
    eng::GameObject& stray = engine->CurrentScene()->CreateObject("Stray", &w.Object());
    const uint64_t strayId = stray.Id();
    RunSteps(2);
    EXPECT_EQ(engine->CurrentScene()->ObjectById(strayId), nullptr);
    ASSERT_EQ(w.Object().Children().size(), 1u);
    EXPECT_EQ(w.Object().Children()[0], w.spriteList[0]);
}

TEST_F(DigitSystemTest, StartSettings) {
    DigitSystem& fresh = MakeWidget();
    fresh.defaultNum = 500;
    fresh.isDeleteSprite = true;
    RunSteps(1);
    EXPECT_EQ(Shown(fresh), "500");
    EXPECT_FALSE(placeholder->enabled);
    EXPECT_FALSE(placeholder->visible);

    // Here a value is set before the widget starts, and it wins over defaultNum; the fresh widget
    // above, whose value nobody set, takes the 500.
    DigitSystem& preset = MakeWidget();
    preset.defaultNum = 500;
    preset.value = 7;
    RunSteps(1);
    EXPECT_EQ(Shown(preset), "7");
    EXPECT_TRUE(placeholder->visible);  // kept unless asked
}

TEST_F(DigitSystemTest, SliderValueIsTruncatedThenTimesFive) {
    DigitSystem& w = MakeWidget();
    eng::ui::UiSlider slider(0.0f, 20.0f, 0.0f);
    // The order of the two operations shows in the results: 2.99 becomes 2, then 10, where
    // multiplying first would give 14. Likewise 3.7 becomes 15, not 18.
    const std::pair<float, int32_t> cases[] = {{2.99f, 10}, {3.7f, 15}, {0.0f, 0}, {20.0f, 100}};
    for (auto [position, shown] : cases) {
        slider.SetValueWithoutNotify(position);
        w.SetValue(slider);
        EXPECT_EQ(w.GetValue(), shown) << position;
    }
    w.SetValue(42);
    EXPECT_EQ(w.value, 42);
}

TEST_F(DigitSystemTest, AValueRestoredWithinAStepDrawsNothing) {
    DigitSystem& w = MakeWidget(CENTERING::LEFT, MODE::SCALE_UP);
    w.value = 5;
    RunSteps(30);  // drawn, and its animation over
    ASSERT_EQ(w.Sequences().ActiveCount(), 0u);
    const uint64_t id = w.spriteList[0]->Id();
    // The widget compares values in its step, not on assignment, so it never sees 1234, which
    // would have meant a four-digit row. The unchanged id and the absence of a sequence show that
    // it neither rebuilt nor animated.
    w.value = 1234;
    w.value = 5;
    RunSteps(1);
    EXPECT_EQ(w.Sequences().ActiveCount(), 0u);
    EXPECT_EQ(w.spriteList[0]->Id(), id);
    EXPECT_FLOAT_EQ(Scale(w.spriteList[0]), 1.05f);  // left where the last animation ended
}

TEST_F(DigitSystemTest, ChangeAnimationsRunTheirSinglePrecisionPassCounts) {
    struct Case { MODE mode; float speed; int passes; float lastProgress; };
    // Each pass adds 0.05 * speed when scaling up and 0.03 * speed when scaling down, and the
    // passes end once the single-precision sum gets past 1. At 0.03 the 34th pass has 33 * 0.03 =
    // 0.99. At 0.025 forty additions reach only 0.9999996, which allows a 41st pass.
    const Case cases[] = {
        {MODE::SCALE_UP, 1.0f, 20, 0.95f},      // twenty steps of 0.05 overshoot 1
        {MODE::SCALE_UP, 2.0f, 10, 0.9f},
        {MODE::SCALE_UP, 0.5f, 41, 0.9999996f},
        {MODE::SCALE_DOWN, 1.0f, 34, 0.99f},
        {MODE::SCALE_DOWN, 2.0f, 17, 0.96f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << ", speed " << c.speed);
        DigitSystem& w = MakeWidget(CENTERING::LEFT, c.mode);
        w.speed = c.speed;
        w.value = 88;
        RunSteps(1);  // drawn; the first pass runs in the same step
        ASSERT_EQ(w.Sequences().ActiveCount(), 1u);
        // Takes the scale from the ones digit and the alpha from the tens digit, which is why the
        // value needs two digits.
        std::vector<float> scales{Scale(w.spriteList[0])};
        std::vector<float> alphas{w.spriteList[1]->GetComponent<eng::ui::UiImage>()->color.a};
        // The guard keeps a sequence that does not end from hanging the test; the pass count below
        // would then fail.
        for (int guard = 0; guard < 100 && w.Sequences().ActiveCount() > 0; ++guard) {
            RunSteps(1);
            // The step in which the sequence ends writes no new scale. Sampling it would repeat
            // the last one and upset both the count and the strictly falling order.
            if (w.Sequences().ActiveCount() == 0) break;
            scales.push_back(Scale(w.spriteList[0]));
            alphas.push_back(w.spriteList[1]->GetComponent<eng::ui::UiImage>()->color.a);
        }
        ASSERT_EQ(static_cast<int>(scales.size()), c.passes);
        EXPECT_FLOAT_EQ(scales.front(), 2.0f);  // maxSize
        EXPECT_NEAR(scales.back(), 2.0f - c.lastProgress, 1e-5f);  // near, not at, defaultSize
        for (size_t i = 1; i < scales.size(); ++i) EXPECT_LT(scales[i], scales[i - 1]);
        // Both digits move together.
        EXPECT_FLOAT_EQ(Scale(w.spriteList[1]), scales.back());
        // The scale falls from 2 towards 1 in both modes. Only SCALE_DOWN also ties alpha to
        // progress, so its digits start fully transparent.
        if (c.mode == MODE::SCALE_DOWN) {
            EXPECT_FLOAT_EQ(alphas.front(), 0.0f);
            EXPECT_NEAR(alphas.back(), c.lastProgress, 1e-5f);
        } else {
            for (float a : alphas) EXPECT_FLOAT_EQ(a, 1.0f);
        }
    }
}

TEST_F(DigitSystemTest, OverlappingAnimationsFollowARebuiltRow) {
    DigitSystem& w = MakeWidget(CENTERING::LEFT, MODE::SCALE_UP);
    w.value = 9;
    // Five steps run the passes with progress 0 to 0.20. The change step then brings the older
    // animation to 0.25, a scale of 1.75, which covers the 2.0 just written by the new one.
    RunSteps(5);
    w.value = 10;  // a new row, while the first animation is still running
    RunSteps(1);
    EXPECT_EQ(w.Sequences().ActiveCount(), 2u);
    ASSERT_EQ(w.spriteList.size(), 2u);
    // In the change step the new animation's first pass comes from the physics-step callback and
    // the older one writes after it, over the new images.
    EXPECT_NEAR(Scale(w.spriteList[0]), 2.0f - 5 * 0.05f, 1e-5f);
    EXPECT_NEAR(Scale(w.spriteList[1]), 2.0f - 5 * 0.05f, 1e-5f);
    // The older animation now writes 1.70 and the newer one 1.95 after it.
    RunSteps(1);
    // From then on both resume in start order, so the newer one has the last word.
    EXPECT_NEAR(Scale(w.spriteList[0]), 2.0f - 0.05f, 1e-5f);
    EXPECT_NEAR(Scale(w.spriteList[1]), 2.0f - 0.05f, 1e-5f);
    RunSteps(40);
    EXPECT_EQ(w.Sequences().ActiveCount(), 0u);
}

TEST_F(DigitSystemTest, AnInactiveWidgetDrawsWhenItComesBack) {
    DigitSystem& w = MakeWidget();
    RunSteps(1);
    // An inactive widget takes no steps, so the old row stays as it was. The change is not lost:
    // the first step after reactivation compares 77 with the 0 last drawn.
    w.Object().SetActive(false);
    w.value = 77;
    RunSteps(3);
    EXPECT_EQ(Shown(w), "0");
    w.Object().SetActive(true);
    RunSteps(1);
    EXPECT_EQ(Shown(w), "77");
}

TEST_F(DigitSystemTest, ANegativeValueKeepsTheImageItHad) {
    DigitSystem& w = MakeWidget();
    w.value = 3;
    RunSteps(1);
    // -4 counts as one digit, so the row is not rebuilt, and no sprite is set for it, so the 3
    // stays on show although value is already negative.
    w.value = -4;
    RunSteps(1);
    EXPECT_EQ(w.spriteList.size(), 1u);
    EXPECT_EQ(Shown(w), "3");
}

TEST_F(DigitSystemTest, ACopyBuildsItsOwnRow) {
    DigitSystem& original = MakeWidget(CENTERING::LEFT, MODE::SCALE_UP);
    original.value = 42;
    RunSteps(1);
    eng::Scene& scene = *engine->CurrentScene();
    // The copy takes over the value and the child objects but starts with an empty spriteList, so
    // it holds no pointers to the original's digits and draws a row of its own in its first step.
    DigitSystem& copy = *scene.Instantiate(original.Object()).GetComponent<DigitSystem>();
    EXPECT_TRUE(copy.spriteList.empty());
    RunSteps(1);
    ASSERT_EQ(copy.spriteList.size(), 2u);
    EXPECT_EQ(Shown(copy), "42");
    for (eng::GameObject* digit : copy.spriteList) EXPECT_EQ(digit->Parent(), &copy.Object());
    // The copied children went in the rebuild; only the copy's own row is left under it.
    EXPECT_EQ(copy.Object().Children().size(), 2u);
    // The original is gone; the copy animates only its own digits.
    scene.Destroy(original.Object());
    // Thirty steps outlast the twenty passes, so the scale rests at the last one, 2 - 0.95 = 1.05.
    // The original reference is no longer valid here.
    RunSteps(30);
    EXPECT_FLOAT_EQ(Scale(copy.spriteList[0]), 1.05f);
}

}  // namespace
}  // namespace game
