// The card's rules on cards written out by hand: what a drawn number opens and pays, the grade-up
// table, and the deal. Expected values come from the rule tables, not from the code under test.
#include "game/attractions/bingo_card.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace game {
namespace {

using D = BINGO_DIVIDEND;
using Kind = DrawnNumber::Kind;

BingoCard Card(BingoCard::Numbers numbers, BingoCard::Dividends dividends) {
    BingoCard card;
    card.number = numbers;
    card.dividend = dividends;
    return card;
}

// Top row waits for 5; the free cell (JPC) and an open 3 (WIN50) are on it.
//    5 -3  0
//    1  4  7
//    8  2  6
BingoCard TopRowReach() {
    return Card({5, -3, 0, 1, 4, 7, 8, 2, 6}, {D::NONE, D::WIN50, D::JPC, D::NONE, D::NONE, D::NONE, D::NONE, D::NONE, D::NONE});
}

// 3 completes the top row and the right column at once; the 3 itself carries WIN80 (as a restored
// save may have it) and lies on both lines.
//   -1 -4  3
//    5  6 -7
//    2  8  0
BingoCard TwoLinesThroughCorner() {
    return Card({-1, -4, 3, 5, 6, -7, 2, 8, 0}, {D::WIN20, D::NONE, D::WIN80, D::NONE, D::NONE, D::WIN80, D::NONE, D::NONE, D::JPC});
}

// 5 in the centre completes the middle row, the middle column and the falling diagonal.
//    0 -2  3
//   -4  5 -6
//    7 -8 -1
BingoCard ThreeLinesThroughCentre() {
    return Card({0, -2, 3, -4, 5, -6, 7, -8, -1}, {D::JPC, D::WIN20, D::NONE, D::WIN50, D::NONE, D::NONE, D::NONE, D::WIN80, D::NONE});
}

uint32_t Bits(std::initializer_list<int> indices) {
    uint32_t bits = 0;
    for (int i : indices) bits |= 1u << i;
    return bits;
}

struct DrawCase {
    const char* name;
    BingoCard (*card)();
    int32_t number;
    Kind kind;
    int cell;
    uint32_t lines;
    int32_t bonus, dividendCoins;
    int jpc;
    int32_t win;
};

const DrawCase kDrawCases[] = {
    {"closed cell, no line", TopRowReach, 1, Kind::Opened, 3, 0, 0, 0, 0, 10},
    {"one line through the free cell", TopRowReach, 5, Kind::Opened, 0, Bits({0}), 20, 50, 1, 70},
    {"open cell with a dividend", TopRowReach, 3, Kind::AlreadyOpen, 1, 0, 0, 0, 0, 0},
    {"the free cell holds JPC", TopRowReach, 0, Kind::AlreadyJpc, 2, 0, 0, 0, 0, 0},
    {"no such number", TopRowReach, 9, Kind::NotOnCard, -1, 0, 0, 0, 0, 0},
    {"two lines, shared cell paid once", TwoLinesThroughCorner, 3, Kind::Opened, 2, Bits({0, 5}), 50, 20 + 80 + 80, 1, 230},
    {"three lines in the centre", ThreeLinesThroughCentre, 5, Kind::Opened, 4, Bits({1, 4, 6}), 300, 20 + 50 + 80, 1, 450},
    {"open cell without dividend", ThreeLinesThroughCentre, 6, Kind::AlreadyOpen, 5, 0, 0, 0, 0, 0},
};

TEST(BingoCardDraw, EachNumberOpensAndPaysByTheRules) {
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        BingoCard card = c.card();
        const BingoCard before = card;
        const DrawnNumber r = DrawNumber(card, c.number);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.cell, c.cell);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.bonus, c.bonus);
        EXPECT_EQ(r.dividendCoins, c.dividendCoins);
        EXPECT_EQ(r.jpcCount, c.jpc);
        EXPECT_EQ(r.win, c.win);
        // Only an opened cell changes the card, and only its own sign.
        BingoCard expected = before;
        if (c.kind == Kind::Opened) expected.number[static_cast<size_t>(c.cell)] = -before.number[static_cast<size_t>(c.cell)];
        EXPECT_EQ(card.number, expected.number);
        EXPECT_EQ(card.dividend, before.dividend);
    }
}

TEST(BingoCardDraw, ANumberDrawnTwicePaysOnlyTheFirstTime) {
    BingoCard card = TopRowReach();
    EXPECT_EQ(DrawNumber(card, 7).win, 10);
    const DrawnNumber again = DrawNumber(card, 7);
    EXPECT_EQ(again.kind, Kind::AlreadyOpen);
    EXPECT_EQ(again.cell, 5);
    EXPECT_EQ(again.win, 0);
    EXPECT_EQ(card.number[5], -7);
}

TEST(BingoCardDraw, EveryJpcCellOnACompletedLineQueuesOneLottery) {
    // A grade-up made the open 3 a JPC cell too: the top row now holds two.
    BingoCard card = TopRowReach();
    card.dividend[1] = D::JPC;
    const DrawnNumber r = DrawNumber(card, 5);
    EXPECT_EQ(r.jpcCount, 2);
    EXPECT_EQ(r.dividendCoins, 0);
    EXPECT_EQ(r.win, 20);
}

TEST(BingoCardLines, ReachAndBingoCountOpenCellsPerLine) {
    const BingoCard card = ThreeLinesThroughCentre();
    // Middle row, middle column, falling diagonal: two open each; rising diagonal 3,5,7: none.
    for (int line : {1, 4, 6}) EXPECT_TRUE(card.IsReach(line)) << line;
    EXPECT_FALSE(card.IsReach(7));
    EXPECT_EQ(card.CompletedLines(), 0u);
    // Every other line but the rising diagonal has two open as well: the top and bottom rows and
    // the outer columns.
    EXPECT_EQ(card.GetReachLineCount(), 7);
}

// The grade-up table: rows the cell's dividend, columns the pocket's grade JPC, 20, 50, 80.
struct GradeRow {
    D current;
    struct Cell {
        int32_t info;
        D to;
    } by[4];
};
const D kGrades[4] = {D::JPC, D::WIN20, D::WIN50, D::WIN80};
const GradeRow kGradeTable[] = {
    {D::NONE, {{17, D::JPC}, {14, D::WIN20}, {15, D::WIN50}, {16, D::WIN80}}},
    {D::JPC, {{-1, D::JPC}, {-1, D::JPC}, {-1, D::JPC}, {-1, D::JPC}}},
    {D::WIN20, {{10, D::JPC}, {7, D::WIN20}, {8, D::WIN50}, {9, D::WIN80}}},
    {D::WIN50, {{12, D::JPC}, {7, D::WIN50}, {7, D::WIN50}, {11, D::WIN80}}},
    {D::WIN80, {{13, D::JPC}, {7, D::WIN80}, {7, D::WIN80}, {7, D::WIN80}}},
};

TEST(BingoCardGradeUp, FollowsTheTableAndNeverLowers) {
    for (const GradeRow& row : kGradeTable) {
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE("from " + std::to_string(static_cast<int>(row.current)) + " grade " + std::to_string(static_cast<int>(kGrades[g])));
            const GradeUpResult r = GradeUp(row.current, kGrades[g]);
            EXPECT_EQ(r.from, row.current);
            EXPECT_EQ(r.to, row.by[g].to);
            EXPECT_EQ(r.info, row.by[g].info);
        }
    }
}

TEST(BingoCardGradeUp, PocketsOfferJpc20508020805020) {
    const D expected[10] = {D::WIN20, D::JPC, D::WIN20, D::WIN50, D::WIN80, D::WIN20, D::WIN80, D::WIN50, D::WIN20, D::WIN20};
    for (int32_t pocket = 0; pocket <= 9; ++pocket) EXPECT_EQ(GradeOfPocket(pocket), expected[pocket]) << pocket;
}

TEST(BingoCardDeal, EveryNewCardStartsWithOneReachThroughTheFreeCell) {
    eng::Random rng(20240611);
    std::set<int> openedCells;
    std::set<D> firstDividends;
    for (int deal = 0; deal < 400; ++deal) {
        BingoCard card;
        card.Deal(rng);
        SCOPED_TRACE(card.NumbersText());
        std::array<int32_t, 9> magnitudes{};
        for (int k = 0; k < 9; ++k) magnitudes[static_cast<size_t>(k)] = std::abs(card.number[static_cast<size_t>(k)]);
        std::sort(magnitudes.begin(), magnitudes.end());
        for (int k = 0; k < 9; ++k) ASSERT_EQ(magnitudes[static_cast<size_t>(k)], k);

        const int freeCell = card.FindCell(0);
        ASSERT_GE(freeCell, 0);
        EXPECT_EQ(card.dividend[static_cast<size_t>(freeCell)], D::JPC);
        int other = -1, open = 0;
        for (int k = 0; k < 9; ++k) {
            if (!card.IsOpen(k)) {
                EXPECT_EQ(card.dividend[static_cast<size_t>(k)], D::NONE);
                continue;
            }
            ++open;
            if (k != freeCell) other = k;
        }
        ASSERT_EQ(open, 2);
        ASSERT_GE(other, 0);
        const D first = card.dividend[static_cast<size_t>(other)];
        EXPECT_TRUE(first == D::WIN20 || first == D::WIN50 || first == D::WIN80);
        EXPECT_EQ(card.GetReachLineCount(), 1);
        EXPECT_EQ(card.CompletedLines(), 0u);
        openedCells.insert(other);
        firstDividends.insert(first);
    }
    // The shuffle reaches every cell and the first dividend takes all three values.
    EXPECT_EQ(openedCells.size(), 9u);
    EXPECT_EQ(firstDividends.size(), 3u);
}

}  // namespace
}  // namespace game
