// The showcase scene run headless on the real physics, with the null renderer and audio: the heap
// settles and stays on the table, the counters count, the button drops a coin with a sound and the
// slider tints the coins and shows its value.
#include <gtest/gtest.h>

#include <memory>

#include "app/showcase/showcase_coins.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "app/showcase/showcase_scene.hpp"
#include "app/showcase/showcase_ui.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/se.hpp"

namespace {

using namespace showcase;
using namespace showcase::layout;

class ShowcaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig config;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &Renderer();
        config.audio = &Audio();
        engine_ = std::make_unique<eng::Engine>(std::move(config));
        engine_->Input().screenSize = kWindow;
        Audio().ClearOneShots();
        RegisterShowcaseScene(*engine_);
        engine_->LoadScene(SHOWCASE_SCENE);
    }

    // One renderer and audio device for the whole run: meshes, textures and clips are shared per
    // device, so a fresh device at a reused address would be handed ids it never made.
    static eng::render::NullRenderer& Renderer() {
        static eng::render::NullRenderer renderer;
        return renderer;
    }
    static eng::audio::NullAudio& Audio() {
        static eng::audio::NullAudio audio;
        return audio;
    }

    eng::Scene& Scene() { return *engine_->CurrentScene(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
    }
    // A tap (press, then release the next frame) at a canvas point.
    void Tap(glm::vec2 canvasPoint) {
        eng::InputState& input = engine_->Input();
        input.pointerPosition = eng::ui::CanvasMapping::Fit(kWindow).CanvasToWindow(canvasPoint);
        input.pointerDown = input.pointerPressed = true;
        RunFrames(1);
        input.pointerPressed = false;
        input.pointerDown = false;
        input.pointerReleased = true;
        RunFrames(1);
        input.pointerReleased = false;
    }
    std::vector<eng::GameObject*> Coins() { return Scene().FindAllWithTag(kCoinTag); }

    static constexpr glm::vec2 kWindow{540.0f, 960.0f};
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(ShowcaseSceneTest, HeapOfPhysicsCoinsSettlesOnTheTableAndIsDrawnInOneBatch) {
    const size_t count = Coins().size();
    EXPECT_GE(count, 280u);
    EXPECT_LE(count, 340u);
    RunFrames(180);  // three seconds

    float highest = 0.0f;
    for (eng::GameObject* coin : Coins()) {
        const eng::vec3 p = coin->Position();
        ASSERT_NE(coin->Body(), nullptr);
        // Still on the field, between the walls and in front of the back panel.
        EXPECT_GT(p.y, kTableTop) << coin->Id();
        EXPECT_LT(std::abs(p.x), kTableHalfWidth) << coin->Id();
        EXPECT_GT(p.z, kTableBackZ) << coin->Id();
        EXPECT_LT(p.z, kTableFrontZ) << coin->Id();
        // At rest, apart from the few the pusher is shoving.
        EXPECT_LT(glm::length(coin->Body()->Velocity()), 0.6f) << coin->Id();
        if (glm::length(eng::vec2(p.x - kPileCenter.x, p.z - kPileCenter.z)) < kPileRadius) highest = std::max(highest, p.y);
    }
    // A heap, several coins deep, not a carpet.
    EXPECT_GT(highest, kTableTop + 8.0f * kCoinHalfThickness);

    eng::render::RenderFrame frame;
    engine_->BuildFrame(frame);
    size_t coinInstances = 0, coinBatches = 0;
    for (const auto& batch : frame.instanced)
        if (batch.worlds.size() >= count) {
            ++coinBatches;
            coinInstances = batch.worlds.size();
        }
    EXPECT_EQ(coinBatches, 1u);
    EXPECT_EQ(coinInstances, count);
    EXPECT_FALSE(frame.ui.empty());
    EXPECT_FALSE(frame.sprites.empty());  // the logo and the lamps' glows
}

TEST_F(ShowcaseSceneTest, CountersCountUpAndGrowDigits) {
    RunFrames(240);
    for (const char* name : kCounterNames) {
        eng::GameObject* counter = Scene().Find(name);
        ASSERT_NE(counter, nullptr) << name;
        const auto* digits = counter->GetComponent<game::DigitSystem>();
        ASSERT_NE(digits, nullptr) << name;
        // The widget draws a new value on the step after it was written, so compare with what it drew.
        EXPECT_GE(digits->beforeValue, 10) << name;
        EXPECT_LE(digits->GetValue() - digits->beforeValue, 321) << name;
        EXPECT_EQ(static_cast<int32_t>(digits->spriteList.size()), game::DigitSystem::GetDigit(digits->beforeValue)) << name;
    }
}

TEST_F(ShowcaseSceneTest, DropButtonPlaysTheCoinSoundAndDropsACoin) {
    RunFrames(2);
    const size_t before = Coins().size();
    game::SE* se = game::SE::FindIn(Scene());
    ASSERT_NE(se, nullptr);
    Tap(kButtonCenter);
    ASSERT_EQ(Audio().OneShots().size(), 1u);
    EXPECT_EQ(Audio().OneShots()[0].clip, se->audioClips[game::SE::SE_COIN_INSERT]);
    EXPECT_NE(Audio().OneShots()[0].clip, 0u);
    EXPECT_EQ(Coins().size(), before + 1);

    // Beside the button nothing plays.
    Tap(kButtonCenter + glm::vec2(0.0f, kButtonSize.y));
    EXPECT_EQ(Audio().OneShots().size(), 1u);
}

TEST_F(ShowcaseSceneTest, SliderTintsTheCoinsAndShowsItsValue) {
    RunFrames(2);
    const auto* readout = Scene().Find(kTintReadoutName)->GetComponent<game::DigitSystem>();
    const auto* slider = Scene().Find(kTintSliderName)->GetComponent<eng::ui::UiSlider>();
    const eng::MeshRenderer* coin = Coins().front()->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(readout->GetValue(), 0);
    EXPECT_GT(coin->material.color.r - coin->material.color.b, 0.5f);  // gold

    // Three quarters along the track.
    Tap(kSliderCenter + glm::vec2(kSliderSize.x * 0.25f, 0.0f));
    EXPECT_EQ(slider->Value(), 15.0f);
    EXPECT_EQ(readout->GetValue(), 75);
    EXPECT_LT(coin->material.color.r - coin->material.color.b, 0.2f);  // nearly silver
}

}  // namespace
