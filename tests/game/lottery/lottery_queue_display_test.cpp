// The column of queue icons as the queue changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/lottery/lottery_queue_display.hpp"
#include "game/media/scene_context.hpp"
#include "game/state/game_context.hpp"
#include "tests/support/headless_harness.hpp"

namespace game {
namespace {

class QueueDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Load("Queue", [this](eng::Scene& scene) {
            InstallGameContext(scene, session);
            eng::GameObject& icon = scene.CreateTemplate("QueueIcon");
            icon.AddComponent<eng::ui::UiRect>(eng::vec2(120.0f));
            icon.AddComponent<eng::ui::UiImage>();
            eng::GameObject& column = scene.CreateObject("LottaryBuf");
            column.AddComponent<eng::ui::UiRect>(eng::vec2(120.0f, 800.0f));
            display = &column.AddComponent<LottaryBuf>();
            display->lottaryPrefab = &icon;
            for (int i = 0; i < 3; ++i) display->lottarySprite[static_cast<size_t>(i)].texture = 100u + static_cast<unsigned>(i);
        });
    }
    void RunSeconds(double s) { harness.RunSteps(static_cast<int>(s / 0.02 + 0.5)); }

    struct Icon {
        float y;
        unsigned texture;
    };
    std::vector<Icon> Column() const {
        std::vector<Icon> icons;
        for (eng::GameObject* c : display->Object().Children()) {
            if (c->IsDestroyed()) continue;
            icons.push_back({c->GetComponent<eng::ui::UiRect>()->anchoredPosition.y,
                             static_cast<unsigned>(c->GetComponent<eng::ui::UiImage>()->texture)});
        }
        return icons;
    }

    GameSession session;  // a fresh run per test, outliving the harness's engine
    test::HeadlessHarness harness{5};
    LottaryBuf* display = nullptr;
};

TEST_F(QueueDisplayTest, TheColumnShowsOneIconPerEntryOldestOnTopWithItsKindsPicture) {
    session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    session.state.globals.AddLottary(LotteryKind::SQUARE_JPC);
    session.state.globals.AddLottary(LotteryKind::BIG_JPC);
    RunSeconds(3.0);
    std::vector<Icon> icons = Column();
    ASSERT_EQ(icons.size(), 3u);
    // Created newest first, so child order is bottom to top; sort by height to read the column.
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.y > b.y; });
    const Icon want[3] = {{0.0f, 100u}, {-128.0f, 102u}, {-256.0f, 101u}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(icons[k].y, want[k].y) << k;
        EXPECT_EQ(icons[k].texture, want[k].texture) << k;
    }

    // Taking the head rebuilds the column: two icons, moved up one row.
    session.state.globals.DeleteLottary();
    RunSeconds(3.0);
    icons = Column();
    ASSERT_EQ(icons.size(), 2u);
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.y > b.y; });
    EXPECT_FLOAT_EQ(icons[0].y, 0.0f);
    EXPECT_EQ(icons[0].texture, 102u);
    EXPECT_FLOAT_EQ(icons[1].y, -128.0f);
    EXPECT_EQ(display->rebuilds, 2);
}

TEST_F(QueueDisplayTest, ARedrawAskedDuringARebuildRunsOnceAfterItAndAShrunkQueueIsSkipped) {
    session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    session.state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
    RunSeconds(0.54);  // the first rebuild is in its create loop: one icon made, two to come
    ASSERT_EQ(display->rebuilds, 1);
    ASSERT_EQ(Column().size(), 1u);
    // Three changes while it runs, one of them shrinking the queue under the create loop.
    session.state.globals.DeleteLottary();
    session.state.globals.DeleteLottary();
    session.state.globals.AddLottary(LotteryKind::BIG_JPC);
    RunSeconds(6.0);
    EXPECT_EQ(display->rebuilds, 2);
    std::vector<Icon> icons = Column();
    ASSERT_EQ(icons.size(), 2u);
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.y > b.y; });
    EXPECT_EQ(icons[0].texture, 100u);
    EXPECT_EQ(icons[1].texture, 101u);
}

TEST_F(QueueDisplayTest, APopInEndsJustShortOfFullSizeAndOpacity) {
    session.state.globals.AddLottary(LotteryKind::SQUARE_JPC);
    RunSeconds(3.0);
    ASSERT_EQ(Column().size(), 1u);
    eng::GameObject* icon = display->Object().Children().front();
    // Twenty applications of a 0.05 progress loop: the last at t = 0.95.
    EXPECT_NEAR(icon->LocalScale().x, 0.5f - 0.5f * std::cos(0.95f * 3.14159265f), 1e-3f);
    EXPECT_NEAR(icon->GetComponent<eng::ui::UiImage>()->color.a, 0.95f, 1e-4f);
}

}  // namespace
}  // namespace game
