// The fever count: 20 draws from a start, 3 more per extension, and the draw that ends it is a
// normal one.
#include <vector>

#include "game/attractions/slot_fixture.hpp"
#include "game/media/digit_system.hpp"

namespace game::testing {
namespace {

class FeverCountTest : public SlotSceneTest {};

TEST_F(FeverCountTest, AFeverCoversTwentyDrawsAndTheTwentyFirstEndsIt) {
    Build();
    SlotManager& slot = Slot();
    slot.ChangeFeverCount();
    EXPECT_TRUE(made.feverDisplay->ActiveSelf());
    EXPECT_EQ(session.state.globals.slotMode(), Globals::SLOT_MODE_FEVER);
    EXPECT_EQ(slot.feverModeDigit->value, 20);
    int feverDraws = 0;
    while (session.state.globals.slotMode() == Globals::SLOT_MODE_FEVER && feverDraws < 100) {
        slot.DecreaseFever();  // what the draw does before deciding its outcome
        if (session.state.globals.slotMode() == Globals::SLOT_MODE_FEVER) ++feverDraws;
    }
    EXPECT_EQ(feverDraws, 20);
    EXPECT_EQ(session.state.globals.feverTime(), 0);
    EXPECT_FALSE(made.feverDisplay->ActiveSelf());
    EXPECT_EQ(session.state.info.queue, (std::deque<int32_t>{SlotManager::INFO_FEVER_START, SlotManager::INFO_FEVER_END}));
    EXPECT_EQ(EventsOf("fever.start").size(), 1u);
    EXPECT_EQ(EventsOf("fever.end").size(), 1u);
}

TEST_F(FeverCountTest, ExtensionsAddThreeAndAWinOnTheLastDrawStartsAFreshFever) {
    struct Case {
        int32_t mode, count;
        int32_t countAfter;
        int32_t info;
    };
    const Case cases[] = {
        {1, 7, 10, SlotManager::INFO_FEVER_EXTEND},
        {1, 1, 4, SlotManager::INFO_FEVER_EXTEND},
        {1, 0, 20, SlotManager::INFO_FEVER_START},  // the last fever draw
        {0, 0, 20, SlotManager::INFO_FEVER_START},
        // A count left over while the mode went back to normal is no running fever.
        {0, 9, 20, SlotManager::INFO_FEVER_START},
    };
    Build();
    for (const Case& c : cases) {
        session.state.info.queue.clear();
        session.state.globals.setSlotMode(c.mode);
        session.state.globals.setFeverTime(c.count);
        Slot().ChangeFeverCount();
        EXPECT_EQ(session.state.globals.feverTime(), c.countAfter) << c.mode << "/" << c.count;
        EXPECT_EQ(session.state.globals.slotMode(), Globals::SLOT_MODE_FEVER) << c.mode << "/" << c.count;
        EXPECT_EQ(session.state.info.queue, std::deque<int32_t>{c.info}) << c.mode << "/" << c.count;
        EXPECT_EQ(Slot().feverModeDigit->value, c.countAfter);
    }
}

// A long seeded run of real draws: every fever-mode draw is counted against the fever that
// covers it, and each fever ends on exactly the draw its count allows, which is drawn normally.
TEST_F(FeverCountTest, DrawsInAFeverMatchItsCountOverALongRun) {
    session.state.wallet.Set(100, BalanceReason::Grant);  // every normal draw is a fever win: fevers follow each other
    Build(12, SlotMachineOptions{.autoplay = true});
    int remaining = -1;  // fever draws left; -1 when no fever runs
    int fevers = 0, extensions = 0, feverDraws = 0;
    size_t seen = 0;
    for (int step = 0; step < 200000 && fevers < 6; ++step) {
        if (Slot().stock[1] == 0) Slot().AddStock();
        TakeQueuedLotteries();
        // The bingo chance lottery would end a special mode; here it ends at once.
        if (session.state.globals.slotMode() == Globals::SLOT_MODE_SPECIAL && !session.state.slot.isSlot)
            session.state.globals.setSlotMode(session.state.globals.feverTime() >= 1 ? Globals::SLOT_MODE_FEVER : Globals::SLOT_MODE_NORMAL);
        RunSteps(1);
        for (; seen < events.size(); ++seen) {
            const SlotEvent& e = events[seen];
            if (e.Is("fever.start")) {
                remaining = 20;
                ++fevers;
            } else if (e.Is("fever.extend")) {
                remaining += 3;
                ++extensions;
            } else if (e.Is("fever.end")) {
                EXPECT_EQ(remaining, 0) << e.line;
                remaining = -1;
                // The draw that ends the fever follows in the same step, in the normal mode.
                ASSERT_LT(seen + 1, events.size());
                EXPECT_TRUE(events[seen + 1].Is("slot.draw"));
                EXPECT_EQ(events[seen + 1].Int("mode"), 0);
            } else if (e.Is("slot.draw") && e.Int("mode") == 1) {
                ASSERT_GT(remaining, 0) << e.line;
                --remaining;
                ++feverDraws;
            }
        }
    }
    EXPECT_GE(fevers, 6);
    EXPECT_GT(extensions, 0);
    EXPECT_GE(feverDraws, 20 * 5);
}

}  // namespace
}  // namespace game::testing
