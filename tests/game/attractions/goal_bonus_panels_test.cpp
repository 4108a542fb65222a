// The goal bonus: lamps, the clamp of a restored count, the bonus panels' unbounded wait for a
// pick, and the prize, which depends neither on the pick nor on the odds.
#include <set>

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/attractions/slot_fixture.hpp"

namespace game::testing {
namespace {

class GoalBonusTest : public SlotSceneTest {
protected:
    void BuildWithFaces(uint64_t seed, SlotMachineOptions options = {}) {
        Build(seed, options);
        for (size_t i = 0; i < Slot().goalBonusSprite.size(); ++i)
            Slot().goalBonusSprite[i].texture = static_cast<eng::render::TextureId>(200 + i);
    }
    eng::ui::UiImage& ImageOf(eng::GameObject* o) { return *o->GetComponent<eng::ui::UiImage>(); }
    // A forced fever win (10 coins at odds 1): its payout lights the next lamp. The lamps are
    // lit only inside a draw, since the draw loop redraws them on every pass between draws.
    void StartWinningDraw() {
        session.state.globals.forceFever = true;
        Slot().stock = StockArray{1, 0, 0, 0, 0, 0, 0, 0};
    }
    void Restart() {
        ResetSlotState();
        session.state.wallet.Set(10000, BalanceReason::Grant);
        session.state.globals.setFieldBall(3);
        audio.ClearOneShots();
        ListenToEvents();
    }
    float PanelY() { return made.panelGroup->GetComponent<eng::ui::UiRect>()->anchoredPosition.y; }
    int RunUntilWaiting(int limit) {
        int steps = 0;
        while (!Slot().IsWaitingForPanelPick() && steps < limit) {
            RunSteps(1);
            ++steps;
        }
        return steps;
    }
};

TEST_F(GoalBonusTest, ALampBelowTheEighthFlashesAndStaysLit) {
    session.state.globals.goalBonus = 3;
    Build();
    StartWinningDraw();
    while (CountOf("slot.outcome") == 0 && Step() < 2000) RunSteps(1);
    RunSteps(100 + 20);  // the fever win's 2 s, then into the lamp's flash
    EXPECT_TRUE(ImageOf(Slot().goalBonusObj[3]).visible);
    EXPECT_FALSE(ImageOf(Slot().goalBonusObj[3]->Parent()).visible);
    RunSteps(200);
    EXPECT_FALSE(session.state.slot.isSlot);
    EXPECT_EQ(session.state.globals.goalBonus, 4);
    EXPECT_EQ(Played(SE::SE_STEP_UP), 1);
    EXPECT_EQ(Played(SE::SE_BINGO_LINE), 0);
    EXPECT_EQ(EventsOf("goalbonus.lamp").back().Int("lit"), 4);
    // The draw loop's redraw shows the four lit lamps, both pictures each.
    for (int k = 0; k < SlotManager::GOAL_BONUS_LAMPS; ++k) {
        EXPECT_EQ(ImageOf(Slot().goalBonusObj[static_cast<size_t>(k)]).visible, k < 4) << k;
        EXPECT_EQ(ImageOf(Slot().goalBonusObj[static_cast<size_t>(k)]->Parent()).visible, k < 4) << k;
    }
    EXPECT_FALSE(made.panelGroup->ActiveSelf());
}

TEST_F(GoalBonusTest, TheEighthLampOpensThePanelsWhichWaitForAPickAndPayTheDrawnPrize) {
    std::set<long> prizes;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        Restart();
        // A count above seven from an old save: clamped, so this lamp is the eighth.
        session.state.globals.goalBonus = seed == 1 ? 11 : 7;
        BuildWithFaces(seed);
        StartWinningDraw();
        while (CountOf("goalbonus.lamp") == 0 && Step() < 3000) RunSteps(1);
        RunSteps(40);
        Slot().SelectPanel(1);  // still sliding in: not a pick
        ASSERT_LT(RunUntilWaiting(3000), 3000);
        EXPECT_TRUE(made.panelGroup->ActiveSelf());
        EXPECT_NEAR(PanelY(), SlotManager::PANEL_IN_Y, 1.0f);
        EXPECT_EQ(Played(SE::SE_BINGO_LINE), 1);
        EXPECT_EQ(session.state.globals.goalBonus, 0);
        for (eng::GameObject* panel : Slot().goalBonusPanelObj) EXPECT_EQ(ImageOf(panel).texture, 200u);

        // Nobody taps: it waits as long as it takes.
        RunSteps(seed == 1 ? 3000 : 10);
        ASSERT_TRUE(Slot().IsWaitingForPanelPick());
        EXPECT_EQ(Played(SE::SE_CARD_OPEN), 0);

        const int pick = static_cast<int>(seed % Slot().goalBonusPanelObj.size());
        Slot().SelectPanel(pick);
        Slot().SelectPanel((pick + 1) % 4);  // a second tap changes nothing
        RunSteps(600);
        ASSERT_FALSE(session.state.slot.isSlot);
        const auto prize = EventsOf("goalbonus.prize");
        ASSERT_EQ(prize.size(), 1u);
        const long p = prize[0].Int("prize");
        EXPECT_EQ(prize[0].Int("panel"), pick);
        prizes.insert(p);
        EXPECT_EQ(ImageOf(Slot().goalBonusPanelObj[static_cast<size_t>(pick)]).texture, 200u + static_cast<unsigned>(p));
        EXPECT_EQ(session.state.globals.GetWin(0), 10 + (p == SlotManager::PRIZE_COINS ? 100 : 0));
        const LotteryKind queued = p == SlotManager::PRIZE_BIG_JPC      ? LotteryKind::BIG_JPC
                             : p == SlotManager::PRIZE_SQUARE_JPC   ? LotteryKind::SQUARE_JPC
                             : p == SlotManager::PRIZE_BINGO_CHANCE ? LotteryKind::BINGO_CHANCE
                                                                    : LotteryKind::NONE;
        EXPECT_EQ(session.state.globals.GetLottary(), queued);
        EXPECT_EQ(session.state.globals.GetLottaryAll().size(), queued == LotteryKind::NONE ? 0u : 1u);
        EXPECT_EQ(Played(SE::SE_CARD_OPEN), 1);
        EXPECT_EQ(Played(SE::SE_CARD_OPENED), 1);
        // Slid out of view but left active; every lamp off.
        EXPECT_NEAR(PanelY(), SlotManager::PANEL_OUT_Y, 10.0f);  // the last step is t = 0.95
        EXPECT_TRUE(made.panelGroup->ActiveSelf());
        for (eng::GameObject* lamp : Slot().goalBonusObj) EXPECT_FALSE(ImageOf(lamp->Parent()).visible);
    }
    EXPECT_EQ(prizes, (std::set<long>{1, 2, 3, 4}));
}

// The eighth lamp lit by a win at odds 5: the panel's 100 coins are not multiplied.
TEST_F(GoalBonusTest, TheCoinPrizeDoesNotDependOnTheOdds) {
    bool sawCoinPrize = false;
    for (uint64_t seed = 1; seed <= 30 && !sawCoinPrize; ++seed) {
        Restart();
        session.state.globals.forceFever = true;
        session.state.globals.goalBonus = 7;
        BuildWithFaces(seed, SlotMachineOptions{.autoplay = true});
        Slot().stock = StockArray{5, 0, 0, 0, 0, 0, 0, 0};
        RunSteps(3000);
        const auto prize = EventsOf("goalbonus.prize");
        ASSERT_EQ(prize.size(), 1u) << seed;
        ASSERT_EQ(EventsOf("slot.outcome").at(0).Int("coins"), 50);
        if (prize[0].Int("prize") != SlotManager::PRIZE_COINS) continue;
        sawCoinPrize = true;
        EXPECT_EQ(session.state.globals.GetWin(0), 50 + 100);
    }
    EXPECT_TRUE(sawCoinPrize);
}

TEST_F(GoalBonusTest, AutoplayPicksAfterAHumanPause) {
    session.state.globals.goalBonus = 7;
    Build(9, SlotMachineOptions{.autoplay = true});
    StartWinningDraw();
    ASSERT_LT(RunUntilWaiting(3000), 3000);
    const uint64_t waitingFrom = Step();
    while (Slot().IsWaitingForPanelPick() && Step() < waitingFrom + 1000) RunSteps(1);
    const double pause = static_cast<double>(Step() - waitingFrom) * 0.02;
    EXPECT_GE(pause, 0.8);
    EXPECT_LE(pause, 2.3);
    RunSteps(600);
    EXPECT_FALSE(session.state.slot.isSlot);
    EXPECT_EQ(EventsOf("goalbonus.prize").size(), 1u);
}

}  // namespace
}  // namespace game::testing
