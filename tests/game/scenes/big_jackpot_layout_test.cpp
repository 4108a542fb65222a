// The climbing jackpot of the big jackpot chance stays on screen through its lottery, and the
// lottery zooms the big jackpot's title picture in above the reel: the amount and its caption must
// stand clear of that picture, for every amount the climb shows, in both languages and on every
// phone shape the page supports. The picture is a sprite in the world and the amount a UI
// element, so both are taken to the canvas as the player sees them: the picture through the
// camera onto the window, the window onto the canvas.
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/big_reel_rules.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/media/digit_system.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_state.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"

namespace game {
namespace {

// A rectangle on the canvas.
struct Box {
    eng::vec2 min{1e9f}, max{-1e9f};
    void Add(eng::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Meets(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.min.x << ", " << b.min.y << ") to (" << b.max.x << ", " << b.max.y << ")";
}

// The windows the game is shown in, in pixels: the reference shape, and the touch target test's
// phones (each at its narrowest, a notch and a home bar taken off the taller ones).
const eng::vec2 kWindows[] = {{1080.0f, 1920.0f}, {360.0f, 790.0f}, {360.0f, 590.0f}, {442.5f, 590.0f}};

class BigJackpotLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        device_ = std::make_unique<eng::HeadlessDevice>(GetParam(), ::testing::TempDir() + "cc_big_jackpot_layout");
        session_ = std::make_unique<GameSession>();
        session_->settings.language = GetParam();
        eng::EngineConfig config;
        config.seed = 3;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.device = device_.get();
        engine_ = std::make_unique<eng::Engine>(std::move(config));
        RegisterScenes(*engine_, *session_);
        engine_->LoadScene(MAIN_GAME_SCENE);
        Run(3);
    }
    void TearDown() override { engine_.reset(); }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine_->Frame(0.02f);
    }
    eng::Scene& Scene() { return *engine_->CurrentScene(); }
    eng::GameObject& Find(const std::string& name) {
        eng::GameObject* o = Scene().Find(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }

    // Plays a big jackpot chance up to where the camera frames the reel and the title stands whole.
    void StartTheBigLottery() {
        session_->state.globals.AddLottary(LotteryKind::BIG_JPC);
        const eng::vec3 pose = PoseFor(LotteryKind::BIG_JPC).position;
        eng::GameObject& camera = Find("Main Camera");
        eng::GameObject& title = Find(BIG_TITLE_PART);
        for (int i = 0; i < 60 * 50; ++i) {
            if (session_->state.lottery.onStage == LotteryKind::BIG_JPC && glm::distance(camera.Position(), pose) < 1e-3f &&
                title.ActiveInHierarchy() && title.LocalScale().x == 1.0f)
                return;
            Run(1);
        }
        FAIL() << "the big lottery did not frame its reel with the title shown";
    }

    // The title picture as the player sees it in a window of `window` pixels, in canvas units.
    Box TitleOnCanvas(eng::vec2 window) {
        const eng::GameObject& title = Find(BIG_TITLE_PART);
        const eng::Sprite& sprite = title.GetComponent<eng::SpriteRenderer>()->sprite;
        const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit(window);
        Box box;
        for (eng::vec2 corner : {eng::vec2(-0.5f, -0.5f), eng::vec2(0.5f, -0.5f), eng::vec2(0.5f, 0.5f), eng::vec2(-0.5f, 0.5f)}) {
            const eng::vec3 world = eng::vec3(title.WorldMatrix() * eng::vec4(corner * sprite.size, 0.0f, 1.0f));
            eng::vec2 pixel;
            EXPECT_TRUE(eng::ScreenPointOf(Scene(), world, window, pixel));
            box.Add(mapping.WindowToCanvas(pixel));
        }
        return box;
    }
    // What a UI element covers on the canvas: its rectangle, or for a text the picture of it.
    static Box OnCanvas(const eng::GameObject& o) {
        const eng::ui::UiLayout layout = eng::ui::ComputeLayout(o);
        Box box;
        if (const auto* text = o.GetComponent<eng::ui::UiText>(); text && text->RasterSize().x > 0.0f) {
            const eng::vec2 center = text->PictureCenter(layout.rectMin, layout.size);
            box.Add(layout.ToCanvas(center - text->RasterSize() * 0.5f));
            box.Add(layout.ToCanvas(center + text->RasterSize() * 0.5f));
            return box;
        }
        eng::vec2 corners[4];
        layout.CanvasCorners(corners);
        for (eng::vec2 c : corners) box.Add(c);
        return box;
    }
    Box DigitsOnCanvas() {
        Box box;
        for (eng::GameObject* digit : Find("BigJackpotDigit").GetComponent<DigitSystem>()->spriteList) {
            const Box one = OnCanvas(*digit);
            box.Add(one.min);
            box.Add(one.max);
        }
        return box;
    }

    std::unique_ptr<eng::HeadlessDevice> device_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_P(BigJackpotLayout, TheClimbingAmountAndItsCaptionStandClearOfTheTitle) {
    DigitSystem& digits = *Find("BigJackpotDigit").GetComponent<DigitSystem>();
    const Box atHome = DigitsOnCanvas();
    StartTheBigLottery();
    const eng::GameObject& caption = Find("JackpotCaption");
    const eng::ui::UiText& captionText = *caption.GetComponent<eng::ui::UiText>();
    for (int32_t amount : {big_reel::ClimbingJackpot::START, 2345, big_reel::ClimbingJackpot::LAST_SHOWN}) {
        digits.value = amount;
        Run(1);
        ASSERT_EQ(static_cast<int32_t>(digits.spriteList.size()), DigitSystem::GetDigit(amount));
        std::vector<std::pair<const char*, Box>> shown{{"the digits", DigitsOnCanvas()}};
        if (caption.ActiveInHierarchy() && captionText.visible) shown.emplace_back("the caption", OnCanvas(caption));
        for (eng::vec2 window : kWindows) {
            const Box title = TitleOnCanvas(window);
            const glm::vec4 seen = eng::ui::CanvasMapping::Fit(window).VisibleCanvasRect();
            const std::string where = std::to_string(amount) + " in a " + std::to_string(static_cast<int>(window.x)) + " x " +
                                      std::to_string(static_cast<int>(window.y)) + " window: ";
            for (const auto& [what, box] : shown) {
                EXPECT_FALSE(box.Meets(title)) << where << what << " " << box << " cross the title " << title;
                EXPECT_TRUE(box.min.x >= seen.x && box.min.y >= seen.y && box.max.x <= seen.z && box.max.y <= seen.w)
                    << where << what << " " << box << " leave the screen";
            }
        }
    }
    // Back over the slot once the camera is home.
    session_->state.lottery.onStage = LotteryKind::NONE;
    Run(1);
    const Box home = DigitsOnCanvas();
    EXPECT_EQ(home.min, atHome.min);
    EXPECT_EQ(home.max, atHome.max);
}

// The jackpot it pays: the full-screen title and, under it, the count-up to the amount, which
// stands 4 s at the largest the big lottery announces before the panel slides away.
TEST_P(BigJackpotLayout, TheCountUpStandsClearOfTheFullScreenTitle) {
    JackpotState& jackpot = session_->state.jackpot;
    jackpot.jackpotType = 1;
    jackpot.jackpotNum = big_reel::ClimbingJackpot::LAST_SHOWN;
    session_->state.globals.AddWin(Globals::COIN_1_SILVER, jackpot.jackpotNum);
    DigitSystem& count = *Find("JackpotDigit").GetComponent<DigitSystem>();
    for (int i = 0; i < 15 * 50 && !(jackpot.isJackpot && count.Object().ActiveInHierarchy() && count.value == jackpot.jackpotNum); ++i)
        Run(1);
    ASSERT_EQ(count.value, jackpot.jackpotNum);
    Run(1);
    const eng::GameObject& title = Find("JackpotTitle");
    ASSERT_EQ(title.LocalScale().x, 1.5f);
    const Box titleBox = OnCanvas(title);
    Box digitsBox;
    for (eng::GameObject* digit : count.spriteList) {
        const Box one = OnCanvas(*digit);
        digitsBox.Add(one.min);
        digitsBox.Add(one.max);
    }
    EXPECT_FALSE(digitsBox.Meets(titleBox)) << "the count " << digitsBox << " crosses the title " << titleBox;
    EXPECT_TRUE(digitsBox.min.x >= 0.0f && digitsBox.min.y >= 0.0f && digitsBox.max.x <= eng::ui::kReferenceCanvas.x &&
                digitsBox.max.y <= eng::ui::kReferenceCanvas.y)
        << "the count " << digitsBox << " leaves the screen";
}

INSTANTIATE_TEST_SUITE_P(Languages, BigJackpotLayout, ::testing::Values("en", "ja"));

}  // namespace
}  // namespace game
