#include "game/media/info_manager.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "frontend_fixture.hpp"
#include "game/media/digit_system.hpp"

namespace game {
namespace {

constexpr eng::render::TextureId kMessageTexture = 500;  // message id m has texture 500 + m

// What the ticker did in one physics step: the x of both moving objects and what they show.
struct Frame {
    uint64_t step;
    float messageX;
    float winX;
    eng::render::TextureId message;
    int32_t amount;
};

class InfoManagerTest : public testing::FrontendTest {
protected:
    // With `lazy`, the panel holds only outlines and makes each banner through loadSprite, the
    // way the pusher scene does; the image waits hidden for the first one.
    void LoadPanel(bool lazy = false) {
        Load([this, lazy](eng::Scene& scene) {
            eng::GameObject& panel = scene.CreateObject("InfoPanel");
            panel.AddComponent<eng::ui::UiRect>(glm::vec2(1080.0f, 120.0f), glm::vec2(0.0f, 700.0f));
            message = &scene.CreateObject("InfoSprite", &panel);
            message->AddComponent<eng::ui::UiRect>(glm::vec2(900.0f, 100.0f), glm::vec2(-1500.0f, 0.0f));
            message->AddComponent<eng::ui::UiImage>().visible = !lazy;
            win = &scene.CreateObject("InfoWin", &panel);
            win->AddComponent<eng::ui::UiRect>(glm::vec2(900.0f, 100.0f), glm::vec2(-1500.0f, 0.0f));
            digits = &scene.CreateObject("WinDigit", win).AddComponent<DigitSystem>();
            InfoManager& manager = panel.AddComponent<InfoManager>();
            for (int id = 0; id < 27; ++id) {
                eng::Sprite sprite;
                sprite.texture = lazy ? 0 : kMessageTexture + static_cast<eng::render::TextureId>(id);
                manager.infoSprite.push_back(sprite);
            }
            if (lazy)
                manager.loadSprite = [this](int32_t id) {
                    made.push_back(id);
                    eng::Sprite sprite;
                    sprite.texture = kMessageTexture + static_cast<eng::render::TextureId>(id);
                    return sprite;
                };
            manager.spriteObj = message;
            manager.winObj = win;
            manager.winDigit = digits;
        }, "MainGame");
    }
    // Runs n steps and records every one.
    void Record(int steps) {
        for (int i = 0; i < steps; ++i) {
            RunSteps(1);
            frames.push_back({Step(), X(*message), X(*win), message->GetComponent<eng::ui::UiImage>()->texture,
                              digits->value});
        }
    }
    static float X(const eng::GameObject& o) { return o.GetComponent<eng::ui::UiRect>()->anchoredPosition.x; }
    // Steps in which `x` of the given object changed, with the x it took.
    std::vector<std::pair<uint64_t, float>> Moves(float Frame::*x) const {
        std::vector<std::pair<uint64_t, float>> moves;
        float last = -1500.0f;
        bool first = true;
        for (const Frame& f : frames) {
            if (first ? f.*x != -1500.0f : f.*x != last) moves.push_back({f.step, f.*x});
            first = false;
            last = f.*x;
        }
        return moves;
    }

    bool MessageShown() const { return message->GetComponent<eng::ui::UiImage>()->visible; }

    std::vector<int32_t> made;  // ids loadSprite was asked for, in order
    eng::GameObject* message = nullptr;
    eng::GameObject* win = nullptr;
    DigitSystem* digits = nullptr;
    std::vector<Frame> frames;
};

TEST_F(InfoManagerTest, OneItemTakes141StepsAlongItsThreeStages) {
    session.state.info.Post(18);
    LoadPanel();
    const uint64_t start = Step();  // the loop starts with the scene and takes the item at once
    Record(200);
    EXPECT_TRUE(session.state.info.queue.empty());
    EXPECT_EQ(frames.front().message, kMessageTexture + 18);

    // Every position the message took, in the step it took it. (The slide-in's first position is
    // its start, -1500, written before the first step.)
    std::vector<float> path{-1500.0f};
    for (const auto& [step, x] : Moves(&Frame::messageX)) path.push_back(x);
    ASSERT_GE(path.size(), 141u);
    // Slide in: linear from -1500 towards -100, 20 positions, the last at t = 0.95.
    EXPECT_NEAR(path[1], -1430.0f, 1e-3f);
    EXPECT_NEAR(path[19], -170.0f, 1e-2f);
    // Drift: jumps to -100, then 101 positions up to just short of 100.
    EXPECT_FLOAT_EQ(path[20], -100.0f);
    EXPECT_NEAR(path[120], 100.0f, 1e-3f);
    EXPECT_LT(path[120], 100.0f);
    // Slide out: cosine ease from 100, 20 positions, ending just short of 1500.
    EXPECT_FLOAT_EQ(path[121], 100.0f);
    EXPECT_LT(path[122] - path[121], 10.0f);  // eases in
    EXPECT_GT(path[140], 1490.0f);
    EXPECT_LT(path[140], 1500.0f);
    EXPECT_EQ(path.size(), 141u);

    // The last position is written 140 steps after the first, and the object stays there.
    const auto moves = Moves(&Frame::messageX);
    EXPECT_EQ(moves.back().first, start + 140);
    EXPECT_FLOAT_EQ(frames.back().messageX, path[140]);
    // The win amount never moved.
    EXPECT_TRUE(Moves(&Frame::winX).empty());
}

TEST_F(InfoManagerTest, ItemsFollowInOrderAfterTheHalfSecondPause) {
    LoadPanel();
    Record(10);  // an empty queue: nothing moves, the loop polls every 0.5 s
    EXPECT_TRUE(Moves(&Frame::messageX).empty());

    session.state.info.Post(18);
    session.state.info.Post(-100);
    session.state.info.Post(0);
    Record(700);

    // The fever message is taken at the next poll (at most 25 steps later).
    const auto messageMoves = Moves(&Frame::messageX);
    const auto winMoves = Moves(&Frame::winX);
    ASSERT_FALSE(messageMoves.empty());
    ASSERT_FALSE(winMoves.empty());
    // An item's first position is the slide's start, where an object that has never moved
    // already is, so its first visible move comes one step after the item was taken.
    const uint64_t first = messageMoves.front().first - 1;
    EXPECT_LE(first, 10u + 25u);

    // Then the amount: 141 steps of the message plus 25 steps of pause.
    EXPECT_EQ(winMoves.front().first - 1, first + 141 + 25);
    EXPECT_FLOAT_EQ(winMoves.front().second, -1500.0f + 0.05f * 1400.0f);
    // The amount was set before its slide began and stays while it slides.
    for (const Frame& f : frames) {
        if (f.step + 1 >= winMoves.front().first) {
            EXPECT_EQ(f.amount, 100) << f.step;
        }
    }
    // Then message 0, again one item and one pause later; the fever image stayed until then.
    const uint64_t third = first + 2 * (141 + 25);
    bool sawThird = false;
    for (const auto& [step, x] : messageMoves)
        if (step == third) sawThird = true;
    EXPECT_TRUE(sawThird);
    for (const Frame& f : frames) {
        if (f.step < third) {
            EXPECT_NE(f.message, kMessageTexture + 0) << f.step;
        } else {
            EXPECT_EQ(f.message, kMessageTexture + 0) << f.step;
        }
    }
    EXPECT_TRUE(session.state.info.queue.empty());
}

TEST_F(InfoManagerTest, PostsOutliveTheSceneAndAreShownNextTime) {
    LoadPanel();
    RunSteps(30);
    session.state.info.Post(26);
    session.state.info.Post(-500);
    session.state.info.Post(25);
    RunSteps(1);  // the first item is taken at the next poll at the latest...
    RunSteps(25);
    Register("Title", [](eng::Scene& scene) { scene.CreateObject("Logo"); });
    engine->LoadScene("Title");  // ...and the scene goes while it slides
    RunSteps(10);
    session.state.info.Post(7);  // posted with no panel anywhere
    ASSERT_EQ(session.state.info.queue.size(), 3u);
    EXPECT_EQ(session.state.info.queue[0], -500);
    EXPECT_EQ(session.state.info.queue[2], 7);

    LoadPanel();
    Record(3 * 166 + 10);
    EXPECT_TRUE(session.state.info.queue.empty());
    EXPECT_EQ(frames.front().amount, 500);
    EXPECT_EQ(frames.back().message, kMessageTexture + 7);
}

TEST_F(InfoManagerTest, ABadIdIsDroppedWithoutStoppingTheTicker) {
    session.state.info.Post(99);
    session.state.info.Post(4);
    LoadPanel();
    Record(60);
    EXPECT_TRUE(session.state.info.queue.empty());
    const auto moves = Moves(&Frame::messageX);
    ASSERT_FALSE(moves.empty());
    // The bad id goes when the scene starts; the next item is taken one pause later and makes its
    // first visible move a step after that.
    const uint64_t sceneStart = frames.front().step - 1;
    EXPECT_EQ(moves.front().first, sceneStart + 25 + 1);
    EXPECT_EQ(frames.back().message, kMessageTexture + 4);
}

TEST_F(InfoManagerTest, BannersMadeOnDemandAreMadeWhenFirstTakenAndOnlyOnce) {
    LoadPanel(true);
    Record(30);
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(MessageShown());  // nothing to show yet

    session.state.info.Post(-40);  // an amount needs no banner
    session.state.info.Post(18);
    session.state.info.Post(99);  // a bad id asks for nothing
    session.state.info.Post(18);
    session.state.info.Post(5);
    Record(20);
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(MessageShown());  // the amount slides first

    Record(5 * 166);
    EXPECT_TRUE(session.state.info.queue.empty());
    EXPECT_EQ(made, (std::vector<int32_t>{18, 5}));
    EXPECT_TRUE(MessageShown());
    // Each made banner is shown from the step its item was taken.
    std::vector<eng::render::TextureId> shown;
    for (const Frame& f : frames)
        if (shown.empty() ? f.message != 0 : f.message != shown.back()) shown.push_back(f.message);
    EXPECT_EQ(shown, (std::vector<eng::render::TextureId>{kMessageTexture + 18, kMessageTexture + 5}));
}

}  // namespace
}  // namespace game
