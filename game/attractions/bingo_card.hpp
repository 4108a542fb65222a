#pragma once
// The bingo card's rules, apart from its pictures and timing: nine cells holding the numbers 0 to 8
// once each, a closed cell holding n and an open one -n (so the free cell, 0, is open from the
// start), a dividend per cell, and the eight lines. The card component plays these results out on
// screen and books their coins and lotteries; keeping them here lets tests check every rule on a
// card written out by hand.
#include <array>
#include <cstdint>
#include <string>

namespace eng {
class Random;
}

namespace game {

enum class BINGO_DIVIDEND : int32_t {
    NONE = 0,
    JPC = 1,    // queues a big jackpot-chance lottery
    WIN20 = 2,  // 20 coins
    WIN50 = 3,
    WIN80 = 4,
};

// Coins a dividend pays when its cell lies on a completed line (JPC pays a lottery instead).
int32_t DividendCoins(BINGO_DIVIDEND dividend);
// A dividend is only ever raised, and JPC ranks above WIN80.
int DividendRank(BINGO_DIVIDEND dividend);

class BingoCard {
public:
    static constexpr int CELL_COUNT = 9;
    static constexpr int LINE_COUNT = 8;
    // Cells are numbered row by row (cell = row * 3 + column); three cells per line.
    static constexpr std::array<int, LINE_COUNT * 3> BINGO_LINE{
        0, 1, 2,  3, 4, 5,  6, 7, 8,   // rows
        0, 3, 6,  1, 4, 7,  2, 5, 8,   // columns
        0, 4, 8,  2, 4, 6,             // diagonals
    };
    static constexpr int LineCell(int line, int k) { return BINGO_LINE[static_cast<size_t>(line * 3 + k)]; }

    using Numbers = std::array<int32_t, CELL_COUNT>;
    using Dividends = std::array<BINGO_DIVIDEND, CELL_COUNT>;

    // A new component's card: nine zeros and no dividends, until the first deal or load.
    Numbers number{};
    Dividends dividend{};

    bool IsOpen(int cell) const { return number[static_cast<size_t>(cell)] < 1; }
    int OpenCount(int line) const;
    bool IsReach(int line) const { return OpenCount(line) == 2; }
    bool IsBingo(int line) const { return OpenCount(line) == 3; }
    int GetReachLineCount() const;
    // Bit l set for every completed line l.
    uint32_t CompletedLines() const;
    // The cell whose number has this absolute value, or -1.
    int FindCell(int32_t number) const;

    // A new card: shuffled numbers, JPC on the free cell, and exactly one more open cell, in line
    // with the free cell and carrying 20, 50 or 80, so that every new card starts with one reach.
    void Deal(eng::Random& rng);

    // "3,-5,0,..." for event lines.
    std::string NumbersText() const;
};

// What a drawn number did to the card.
struct DrawnNumber {
    enum class Kind {
        Opened,       // a closed cell opened
        AlreadyOpen,  // open already, dividend below JPC: a grade-up chance for `cell`
        AlreadyJpc,   // open already with JPC: nothing more to win on it
        NotOnCard,    // no cell carries the number (never from the machine's pockets 1 to 8)
    };
    Kind kind = Kind::NotOnCard;
    int cell = -1;
    uint32_t lines = 0;      // completed lines, bit per line index (only when opened)
    int lineCount = 0;
    uint32_t markedCells = 0;  // cells on completed lines, each once
    int32_t bonus = 0;       // for the number of lines at once
    int32_t dividendCoins = 0;
    int jpcCount = 0;        // JPC cells on completed lines: one big jackpot chance each
    // Coins the number pays: 10 for an opened cell without a line, bonus + dividends with one.
    int32_t win = 0;
    bool IsBingo() const { return lineCount > 0; }
};

// The bonus for completing `lines` lines with one number: 20, 50, then 300 for three or more.
int32_t BingoBonus(int lines);
inline constexpr int32_t OPEN_CELL_COINS = 10;

// Opens the number's cell (if it is closed) and works out what that pays. The card keeps its
// completed lines; replacing it after a bingo is the caller's business.
DrawnNumber DrawNumber(BingoCard& card, int32_t number);

// The dividend coins of every cell on a completed line, and how many JPC cells lie on them.
struct LineWin {
    uint32_t markedCells = 0;
    int32_t coins = 0;
    int jpcCount = 0;
};
LineWin TotalBingoWin(const BingoCard& card);

// The grade the grade-up pocket 1..8 offers (any other number offers WIN20).
BINGO_DIVIDEND GradeOfPocket(int32_t pocket);

struct GradeUpResult {
    BINGO_DIVIDEND from = BINGO_DIVIDEND::NONE;
    BINGO_DIVIDEND to = BINGO_DIVIDEND::NONE;
    int32_t info = -1;  // the ticker message, or -1 for none (a JPC cell is left alone in silence)
    bool Raised() const { return to != from; }
};
GradeUpResult GradeUp(BINGO_DIVIDEND current, BINGO_DIVIDEND grade);

// Ticker messages of the card.
struct BingoInfo {
    static constexpr int32_t OPENED = 0;
    static constexpr int32_t GRADE_UP_CHANCE = 1;
    static constexpr int32_t ONE_LINE = 4;
    static constexpr int32_t TWO_LINES = 5;
    static constexpr int32_t THREE_LINES = 6;
    static constexpr int32_t NO_CHANGE = 7;
    static constexpr int32_t JPC_QUEUED = 23;
    static int32_t ForLines(int lines) { return lines >= 3 ? THREE_LINES : (lines == 2 ? TWO_LINES : ONE_LINE); }
};

}  // namespace game
