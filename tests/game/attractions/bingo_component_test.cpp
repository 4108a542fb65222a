// The bingo card on the screen: what a drawn number posts, pays and shows, and when; the bingo's
// replacement card; grade-ups; the slide; the blinking badges; the save files' side.
#include "game/attractions/bingo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/state/bingo_chance_state.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/state/globals.hpp"
#include "game/state/save_game.hpp"
#include "game/state/save_storage.hpp"
#include "tests/game/lottery/bingo_fixture.hpp"

namespace game {
namespace {

using D = BINGO_DIVIDEND;
using LotteryQueue = Globals::LotteryQueue;

// Top row waits for 5; the free cell (JPC) and an open 3 (WIN50) lie on it.
//    5 -3  0
//    1  4  7
//    8  2  6
BingoCard TopRowReach() {
    // The sign of a number holds its state: -3 is an open 3, a positive number is still closed,
    // and 0 is the free cell. Cells run row by row, so index 3 is the 1 that starts the middle
    // row.
    BingoCard card;
    card.number = {5, -3, 0, 1, 4, 7, 8, 2, 6};
    card.dividend = {D::NONE, D::WIN50, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE, D::NONE, D::NONE};
    return card;
}

// The flash of an opened cell: 51 physics steps (t from 0 by 0.02 while t <= 1).
constexpr int kShineSteps = 51;

// Each test loads a scene holding one bingo card, acts on the component directly and then steps
// the harness to see what follows. The tests read results from the posted infos, the win counter,
// the lottery queue, the logged events and the card's own pictures.
class BingoCardTest : public testing::BingoSceneTest {
protected:
    // The callback captures the card by value and hands it over while the scene loads, so it is in
    // place before the test's first step, when a card nobody dealt would be dealt.
    void Build(const BingoCard& card) {
        Load("Card", [this, card](eng::Scene& scene) {
            bingo = &AddBingoCard(scene);
            bingo->card = card;
        });
    }
    float CardX() const { return bingo->Object().GetComponent<eng::ui::UiRect>()->anchoredPosition.x; }
    bool RingShown(int cell) const { return bingo->bingoRing[static_cast<size_t>(cell)]->ActiveSelf(); }

    // Not owned here. It is null until a load sets it, and a second Build in the same test points
    // it at the new scene's card.
    Bingo* bingo = nullptr;
};

// The flash takes 51 steps and the second after it 50, so payment is due around step 101. The
// checks at steps 91 and 111 bracket that moment without depending on the exact step.
TEST_F(BingoCardTest, AnOpenedCellFlashesThenPaysTen) {
    Build(TopRowReach());
    bingo->StartSequence(bingo->SetNewNumber(1));
    EXPECT_EQ(Infos(), (std::vector<int32_t>{0}));
    EXPECT_EQ(bingo->card.number[3], -1);
    EXPECT_EQ(bingo->bingoNumberObj[3]->color, Bingo::OPEN_COLOR);
    harness.RunSteps(kShineSteps + 40);
    EXPECT_EQ(globals().GetWin(0), 0) << "paid before the flash and the second after it";
    harness.RunSteps(20);
    // A payment is posted as the negated coin count: 10 coins appear as -10.
    EXPECT_EQ(Infos(), (std::vector<int32_t>{0, -10}));
    EXPECT_EQ(globals().GetWin(0), 10);
    // Long enough to pass the moment when a completed line would begin to replace the card.
    RunSeconds(6.0);
    // No bingo: the card stays, the highlights stay off.
    EXPECT_TRUE(EventsOf("bingo.dealt").empty());
    for (eng::ui::UiImage* line : bingo->bingoLine) EXPECT_FALSE(line->visible);
}

TEST_F(BingoCardTest, ALineShowsPaysQueuesItsJpcAndBringsANewCard) {
    Build(TopRowReach());
    // The card is brought in first, with a second to arrive, so that its departure after the bingo
    // can be seen.
    bingo->ShowForceBingo(true);
    RunSeconds(1.0);
    bingo->StartSequence(bingo->SetNewNumber(5));
    // 106 steps, just past the flash and the second after it, so the payment has been made while
    // the line is still highlighted.
    harness.RunSteps(kShineSteps + 55);
    // Bonus 20 for one line, the 3's 50, and the free cell's JPC queues a big jackpot chance.
    EXPECT_EQ(Infos(), (std::vector<int32_t>{0, 4, 23, -70}));
    EXPECT_EQ(globals().GetWin(0), 70);
    EXPECT_EQ(globals().GetLottaryAll(), (LotteryQueue{LotteryKind::BIG_JPC}));
    EXPECT_TRUE(bingo->bingoLine[0]->visible);
    ASSERT_EQ(EventsOf("bingo.line").size(), 1u);
    EXPECT_NE(EventsOf("bingo.line")[0].find("\"lines\":\"0\",\"coins\":70,\"jpc\":1"), std::string::npos);

    // By now the card is marked as hidden and the new one is dealt, but the slide out gets another
    // 1.5 s before its position is checked.
    RunSeconds(5.5 + 1.0 + 0.2);
    EXPECT_FALSE(bingo->isShowed);
    EXPECT_FALSE(bingo->bingoLine[0]->visible);
    EXPECT_EQ(EventsOf("bingo.dealt").size(), 1u);
    EXPECT_EQ(bingo->card.GetReachLineCount(), 1);
    EXPECT_EQ(bingo->card.CompletedLines(), 0u);
    RunSeconds(1.5);
    EXPECT_NEAR(CardX(), Bingo::HIDDEN_X, 0.01f);
}

TEST_F(BingoCardTest, ANumberOpenAlreadyShowsItsRingAndMayGrantAGradeUp) {
    struct Case {
        const char* name;
        D dividendOfThree;
        int32_t info;
        int32_t hitPocket;
    };
    const Case cases[] = {
        {"with 50: a grade-up chance for cell 1", D::WIN50, 1, -2},
        {"without dividend: a grade-up chance too", D::NONE, 1, -2},
        {"with JPC: nothing more", D::JPC, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The infos are compared as a whole list and the win must stay 0, so nothing may carry
        // over from the previous case.
        ResetAll();
        BingoCard card = TopRowReach();
        card.dividend[1] = c.dividendOfThree;
        Build(card);
        // One step lets the scene start before the number is drawn.
        harness.RunSteps(1);
        bingo->StartSequence(bingo->SetNewNumber(3));
        EXPECT_EQ(Infos(), (std::vector<int32_t>{c.info}));
        EXPECT_EQ(lot().hitPocket, c.hitPocket);
        EXPECT_TRUE(RingShown(1));
        RunSeconds(8.0);
        EXPECT_EQ(globals().GetWin(0), 0);
        // Drawing an open number must leave its sign alone: flipping -3 again would close the
        // cell.
        EXPECT_EQ(bingo->card.number, TopRowReach().number);
        // The rings go when the card is sent away.
        bingo->ShowForceBingo(false);
        EXPECT_FALSE(RingShown(1));
    }
}

TEST_F(BingoCardTest, AGradeUpRaisesTheDividendAndShowsItsBadge) {
    Build(TopRowReach());
    harness.RunSteps(1);
    // The arguments are the pocket, then the cell.
    bingo->StartSequence(bingo->GradeUp(4, 1));  // pocket 4 offers 80; the 3 holds 50
    EXPECT_EQ(Infos(), (std::vector<int32_t>{11}));
    EXPECT_EQ(bingo->GetDividend(1), D::WIN80);
    EXPECT_TRUE(bingo->bingoDividendObj[1]->visible);
    // Cell 3 holds the 1, which is still closed: a cell need not be open to gain a dividend.
    bingo->StartSequence(bingo->GradeUp(2, 3));  // pocket 2 offers 20 to a cell without dividend
    EXPECT_EQ(bingo->GetDividend(3), D::WIN20);
    EXPECT_TRUE(bingo->bingoDividendObj[3]->visible);
    EXPECT_EQ(EventsOf("bingo.gradeup").size(), 2u);
}

TEST_F(BingoCardTest, SlidesInAndOutOnceEach) {
    Build(TopRowReach());
    harness.RunSteps(1);
    EXPECT_FALSE(bingo->isShowed);
    bingo->ShowForceBingo(true);
    EXPECT_TRUE(bingo->isShowed);
    harness.RunSteps(20);
    const float halfway = CardX();
    // If this call started the slide again, the card would have only the 30 steps below to arrive,
    // not 50 in all.
    bingo->ShowForceBingo(true);  // already coming in: no second slide
    harness.RunSteps(30);
    EXPECT_LT(halfway, Bingo::HIDDEN_X);
    EXPECT_NEAR(CardX(), Bingo::SHOWN_X, 0.01f);
    bingo->ShowForceBingo(false);
    // The flag changes with the call, before the card has moved.
    EXPECT_FALSE(bingo->isShowed);
    harness.RunSteps(45);
    EXPECT_NEAR(CardX(), Bingo::HIDDEN_X, 0.01f);
}

TEST_F(BingoCardTest, ACardWithACompletedLineIsReplacedWhenShown) {
    BingoCard done = TopRowReach();
    // With the 5 open, the top row reads -5, -3, 0 and is complete.
    done.number[0] = -5;
    Build(done);
    harness.RunSteps(1);
    bingo->ChangeBingo();
    EXPECT_EQ(bingo->card.CompletedLines(), 0u);
    EXPECT_EQ(bingo->card.GetReachLineCount(), 1);
    EXPECT_EQ(EventsOf("bingo.dealt").size(), 1u);
}

TEST_F(BingoCardTest, BadgesBlinkOnRealTimeOnlyWhereThereIsADividend) {
    Build(TopRowReach());
    harness.RunFrames(1, 0.1f);
    // No line is complete on this card, so it stays and its badges can be checked against its own
    // dividends.
    bingo->ChangeBingo();
    auto shown = [this](int cell) { return bingo->bingoDividendObj[static_cast<size_t>(cell)]->visible; };
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(0));
    // Every 0.6 s of real time.
    harness.RunFrames(6, 0.1f);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    // Checked in both halves of the blink: a badge that was merely toggled would appear here, as
    // cell 0 has no dividend.
    EXPECT_FALSE(shown(0));
    harness.RunFrames(6, 0.1f);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(4));
}

TEST_F(BingoCardTest, SavedCellsComeBackAsTheyWere) {
    Build(TopRowReach());
    harness.RunSteps(1);
    const auto cells = bingo->SaveCells();
    EXPECT_EQ(cells[1].number, -3);
    EXPECT_EQ(cells[1].dividend, static_cast<int32_t>(D::WIN50));
    // Overwrites the card, so the match below has to come from the restore.
    bingo->DealFreshCard();
    save::CardRestore restore;
    for (size_t k = 0; k < cells.size(); ++k) {
        restore.numbers[k] = cells[k].number;
        restore.dividends[k] = cells[k].dividend;
    }
    bingo->RestoreCard(restore);
    EXPECT_EQ(bingo->card.number, TopRowReach().number);
    EXPECT_EQ(bingo->card.dividend, TopRowReach().dividend);
}

TEST_F(BingoCardTest, TheSaveFilesKeepTheCardAcrossARestart) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cc_bingo_card_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const save::SaveStorage storage(dir);
    BingoCard played = TopRowReach();
    // A dividend on the closed 7 sets this card apart from the plain one and shows that closed
    // cells keep theirs too.
    played.dividend[5] = D::WIN80;
    Build(played);
    harness.RunSteps(1);
    ASSERT_TRUE(save::SaveAll(session.state, storage, {}, bingo->SaveCells()));

    // A restart: a new scene, whose card the load either restores or, without files, deals.
    for (bool withFiles : {true, false}) {
        SCOPED_TRACE(withFiles ? "saved" : "first start");
        if (!withFiles) std::filesystem::remove_all(dir), std::filesystem::create_directories(dir);
        ResetAll();
        // The count of dealt events below must cover this pass alone.
        events.clear();
        Build(BingoCard{});
        save::PusherTableHooks hooks;
        // The hooks are tied to this pass's card, so they are made anew after each Build.
        AttachCardToSave(hooks, *bingo);
        save::LoadAll(session.state, &storage, true, hooks);
        if (withFiles) {
            EXPECT_EQ(bingo->card.number, played.number);
            EXPECT_EQ(bingo->card.dividend, played.dividend);
        } else {
            EXPECT_EQ(bingo->card.GetReachLineCount(), 1);
            // No step has been run since Build, so this deal comes from the load and not from the
            // scene's start.
            EXPECT_EQ(EventsOf("bingo.dealt").size(), 1u);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(BingoCardTest, ACardNobodyDealtIsDealtWhenTheSceneStarts) {
    // Build is bypassed because it would assign a card.
    Load("Card", [this](eng::Scene& scene) { bingo = &AddBingoCard(scene); });
    harness.RunSteps(1);
    EXPECT_EQ(bingo->card.GetReachLineCount(), 1);
    EXPECT_EQ(EventsOf("bingo.dealt").size(), 1u);
}

}  // namespace
}  // namespace game
