// The draw loop in a running scene: what holds it back, how long each stop pattern takes in
// physics steps, the re-slot's walk through the faces, and what each outcome pays.
#include <map>
#include <set>
#include <vector>

#include "game/attractions/slot_fixture.hpp"

namespace game::testing {
namespace {

class SlotDrawTest : public SlotSceneTest {
protected:
    // Keeps the stock filled and the lottery queue empty (see TakeQueuedLotteries).
    void RunDraws(int steps, bool keepNormalMode = false) {
        for (int i = 0; i < steps; ++i) {
            if (Slot().stock[1] == 0) Slot().AddStock();
            TakeQueuedLotteries();
            if (keepNormalMode && session.state.globals.slotMode() == Globals::SLOT_MODE_FEVER) {
                session.state.globals.setSlotMode(Globals::SLOT_MODE_NORMAL);
                session.state.globals.setFeverTime(0);
            }
            RunSteps(1);
        }
    }
};

TEST_F(SlotDrawTest, NoDrawStartsWhileAnythingHoldsItBack) {
    struct Hold {
        const char* what;
        void (*apply)(GameState&);
    };
    const Hold holds[] = {
        {"no stock", [](GameState&) {}},
        {"coin economy closed", [](GameState& s) { s.globals.canWinCoin = false; }},
        {"lottery queued", [](GameState& s) { s.globals.AddLottary(LotteryKind::SQUARE_JPC); }},
        {"jackpot running", [](GameState& s) { s.jackpot.isJackpot = true; }},
        {"jackpot pending", [](GameState& s) { s.jackpot.jackpotNum = 300; }},
    };
    for (const Hold& hold : holds) {
        ResetSlotState();
        session.state.wallet.Set(10000, BalanceReason::Grant);
        session.state.globals.setFieldBall(3);
        ListenToEvents();
        Build();
        hold.apply(session.state);
        if (std::string(hold.what) != "no stock") Slot().AddStock();
        RunSteps(300);
        EXPECT_TRUE(EventsOf("slot.draw").empty()) << hold.what;
        EXPECT_FALSE(session.state.slot.isSlot) << hold.what;
        EXPECT_EQ(Played(SE::SE_SLOT_START), 0) << hold.what;
    }
    // Released: the next poll starts the draw, and the stock entry is used up.
    session.state.jackpot.jackpotNum = 0;
    RunSteps(1);
    EXPECT_EQ(EventsOf("slot.draw").size(), 1u);
    EXPECT_TRUE(session.state.slot.isSlot);
    EXPECT_EQ(Slot().stock[0], 0);
}

// From the draw's start to its payout, in physics steps (0.02 s): the three blank turns (0.1 +
// 0.1 + 1.0 s), then the pattern's own waits.
TEST_F(SlotDrawTest, EachStopPatternTakesItsWaitsInPhysicsSteps) {
    const std::map<long, long> expected = {
        {1, 60 + 20 + 20 + 85},
        {2, 60 + 20 + 60 + 85},
        {3, 60 + 20 + 60 + 50 + 60 + 85},
        {4, 60 + 20 + 20 + 50 + 60 + 85},
    };
    Build(7, SlotMachineOptions{.autoplay = true});
    RunDraws(30000);

    const auto draws = EventsOf("slot.draw");
    const auto outcomes = EventsOf("slot.outcome");
    ASSERT_GE(outcomes.size(), 60u);
    std::set<long> seen;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const SlotEvent& o = outcomes[i];
        if (o.Int("reslot")) continue;
        const long pattern = o.Int("pattern");
        EXPECT_EQ(o.Step() - draws[i].Step(), expected.at(pattern)) << "pattern " << pattern;
        seen.insert(pattern);
        // A miss pays nothing and waits nothing: the next draw starts one step later.
        if (o.Int("outcome") == 0 && i + 1 < draws.size()) {
            EXPECT_EQ(draws[i + 1].Step(), o.Step() + 1);
        }
    }
    EXPECT_EQ(seen, (std::set<long>{1, 2, 3, 4}));
}

// With a low balance every normal draw is a fever win, and a third of them re-slot. Card 0 must
// then step face by face (10 wrapping to 1) from the first face to the outcome, within the fast
// steps plus at most ten slow ones, and all three cards end on the outcome.
TEST_F(SlotDrawTest, ReSlotStepsThroughTheFacesToTheOutcome) {
    session.state.wallet.Set(60, BalanceReason::Grant);
    Build(3, SlotMachineOptions{.autoplay = true});

    std::vector<int> faces;  // card 0's faces since the draw began, blanks left out
    int drawsSeen = 0, outcomesSeen = 0;
    int reslots = 0;
    for (int step = 0; step < 40000 && reslots < 6; ++step) {
        const int before = Face(0);
        RunDraws(1, true);
        if (Face(0) != before && Face(0) != 0) faces.push_back(Face(0));
        if (CountOf("slot.draw") != drawsSeen) {
            drawsSeen = CountOf("slot.draw");
            faces.clear();
        }
        if (CountOf("slot.outcome") == outcomesSeen) continue;
        outcomesSeen = CountOf("slot.outcome");
        const SlotEvent o = EventsOf("slot.outcome").back();
        const int win = static_cast<int>(o.Int("outcome"));
        if (!o.Int("reslot")) continue;
        ++reslots;
        ASSERT_GE(faces.size(), 3u);
        EXPECT_EQ(faces.front() % 2, 0) << "first face " << faces.front();
        for (size_t k = 1; k < faces.size(); ++k)
            EXPECT_EQ(faces[k], faces[k - 1] == 10 ? 1 : faces[k - 1] + 1) << "step " << k;
        EXPECT_EQ(faces.back(), win);
        EXPECT_LE(faces.size() - 1, 9u + 10u);
        EXPECT_EQ(Face(1), win);
        EXPECT_EQ(Face(2), win);
    }
    EXPECT_EQ(reslots, 6);
}

TEST_F(SlotDrawTest, OutcomesPayTheirAmountsTimesTheOdds) {
    // A forced fever win drawn with odds 3.
    session.state.globals.forceFever = true;
    Build(5, SlotMachineOptions{.autoplay = true});
    Slot().stock = StockArray{3, 0, 0, 0, 0, 0, 0, 0};
    RunSteps(2500);
    const auto outcomes = EventsOf("slot.outcome");
    ASSERT_GE(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Int("outcome"), 1);
    EXPECT_EQ(outcomes[0].Int("odds"), 3);
    EXPECT_EQ(outcomes[0].Int("coins"), 30);
    EXPECT_FALSE(session.state.globals.forceFever);
    EXPECT_EQ(session.state.globals.slotMode(), Globals::SLOT_MODE_FEVER);
    EXPECT_EQ(session.state.globals.feverTime(), 20);
    // The fever message goes ahead of the amount; one lamp lit.
    ASSERT_GE(session.state.info.queue.size(), 2u);
    EXPECT_EQ(session.state.info.queue[0], SlotManager::INFO_FEVER_START);
    EXPECT_EQ(session.state.info.queue[1], -30);
    EXPECT_EQ(session.state.globals.GetWin(0), 30);
    EXPECT_EQ(session.state.globals.goalBonus, 1);
    EXPECT_EQ(Played(SE::SE_WIN_COIN), 1);
}

TEST_F(SlotDrawTest, TheSevenEntersTheSpecialModeAndLeavesTheFeverCountAlone) {
    session.state.globals.forceSeven = true;
    session.state.globals.setSlotMode(Globals::SLOT_MODE_FEVER);
    session.state.globals.setFeverTime(6);
    session.state.bingoChance.continueChancePocket[0] = BingoChanceState::FACE_END;
    Build(2);
    Slot().AddStock();
    RunSteps(400);
    const auto outcomes = EventsOf("slot.outcome");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Int("outcome"), 7);
    EXPECT_EQ(outcomes[0].Int("mode"), 1);
    EXPECT_EQ(session.state.globals.slotMode(), Globals::SLOT_MODE_SPECIAL);
    EXPECT_EQ(session.state.globals.feverTime(), 5);  // one fever draw counted, none added
    EXPECT_EQ(session.state.bingoChance.continueChancePocket, BingoChanceState::FRESH_WHEEL);
    EXPECT_EQ(session.state.globals.GetWin(0), 0);
    EXPECT_EQ(session.state.globals.goalBonus, 0);
    EXPECT_EQ(session.state.info.queue.back(), SlotManager::INFO_SPECIAL_MODE);
}

TEST_F(SlotDrawTest, TheBallOutcomeQueuesOneBallForThePayout) {
    session.state.globals.setFieldBall(0);
    Build(4);
    for (int i = 0; i < 8; ++i) Slot().AddStock();
    // A third of the draws with no ball on the field give one.
    RunSteps(8 * 400);
    int balls = 0;
    for (const SlotEvent& o : EventsOf("slot.outcome")) {
        balls += o.Int("outcome") == 10;
        if (o.Int("outcome") == 10) {
            EXPECT_EQ(o.Int("coins"), 0);
            EXPECT_EQ(o.Int("reslot"), 0);
        }
    }
    EXPECT_GT(balls, 0);
    EXPECT_EQ(session.state.globals.ballBuf(), balls);
}

}  // namespace
}  // namespace game::testing
