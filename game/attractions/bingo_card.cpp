/*
 * Deals a bingo card, opens the cells of drawn numbers and works out what they pay, with no timing
 * or pictures. The number and dividend arrays are the card's whole state: open counts, reaches and
 * completed lines are worked out from them on each call, so nothing else has to be kept in step.
 * DrawNumber takes a draw through FindCell, the opening, CompletedLines and TotalBingoWin, and
 * reports coins without booking them. GradeOfPocket and GradeUp likewise work out a raised
 * dividend and leave storing it to the caller.
 */
#include "game/attractions/bingo_card.hpp"

#include <cstdlib>
#include <utility>

#include "engine/core/random.hpp"

namespace game {

int32_t DividendCoins(BINGO_DIVIDEND dividend) {
    switch (dividend) {
        case BINGO_DIVIDEND::WIN20: return 20;
        case BINGO_DIVIDEND::WIN50: return 50;
        case BINGO_DIVIDEND::WIN80: return 80;
        case BINGO_DIVIDEND::NONE:
        case BINGO_DIVIDEND::JPC: break;
    }
    return 0;
}

// The enum codes are not in order of worth (JPC is 1, WIN20 is 2), so dividends must be compared
// by this rank.
int DividendRank(BINGO_DIVIDEND dividend) {
    switch (dividend) {
        case BINGO_DIVIDEND::NONE: return 0;
        case BINGO_DIVIDEND::WIN20: return 1;
        case BINGO_DIVIDEND::WIN50: return 2;
        case BINGO_DIVIDEND::WIN80: return 3;
        case BINGO_DIVIDEND::JPC: return 4;
    }
    return 0;
}

int BingoCard::OpenCount(int line) const {
    int open = 0;
    for (int k = 0; k < 3; ++k) open += IsOpen(LineCell(line, k)) ? 1 : 0;
    return open;
}

int BingoCard::GetReachLineCount() const {
    int reaches = 0;
    for (int line = 0; line < LINE_COUNT; ++line) reaches += IsReach(line) ? 1 : 0;
    return reaches;
}

uint32_t BingoCard::CompletedLines() const {
    uint32_t lines = 0;
    for (int line = 0; line < LINE_COUNT; ++line)
        if (IsBingo(line)) lines |= 1u << line;
    return lines;
}

// Dropping the sign finds open cells too, which is how DrawNumber notices a number that is already
// open. A negative value matches nothing.
int BingoCard::FindCell(int32_t value) const {
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        if (std::abs(number[static_cast<size_t>(cell)]) == value) return cell;
    return -1;
}

void BingoCard::Deal(eng::Random& rng) {
    for (int k = 0; k < CELL_COUNT; ++k) {
        number[static_cast<size_t>(k)] = k;
        dividend[static_cast<size_t>(k)] = BINGO_DIVIDEND::NONE;
    }
    for (int i = 0; i < CELL_COUNT; ++i) std::swap(number[static_cast<size_t>(i)], number[static_cast<size_t>(rng.Range(0, 9))]);
    // Must follow the shuffle, which moves numbers but not dividends. The index is valid because 0
    // has just been dealt.
    dividend[static_cast<size_t>(FindCell(0))] = BINGO_DIVIDEND::JPC;
    // Open one cell at random until the card shows a reach: only a cell in line with the free
    // cell makes one, so a draw of the free cell or of a cell off its lines is drawn again.
    int opened = 0;
    do {
        // Closes the cell of a failed try before the next draw, so that just one cell besides the
        // free one ends up open. The free cell stays open, as 0 has no sign to lose.
        for (int32_t& n : number) n = std::abs(n);
        opened = rng.Range(0, 9);
        number[static_cast<size_t>(opened)] = -number[static_cast<size_t>(opened)];
    } while (GetReachLineCount() < 1);
    static constexpr BINGO_DIVIDEND kFirst[3] = {BINGO_DIVIDEND::WIN20, BINGO_DIVIDEND::WIN50, BINGO_DIVIDEND::WIN80};
    dividend[static_cast<size_t>(opened)] = kFirst[rng.Range(0, 3)];
}

std::string BingoCard::NumbersText() const {
    std::string text;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (cell) text += ',';
        text += std::to_string(number[static_cast<size_t>(cell)]);
    }
    return text;
}

int32_t BingoBonus(int lines) {
    if (lines <= 0) return 0;
    if (lines == 1) return 20;
    if (lines == 2) return 50;
    return 300;
}

LineWin TotalBingoWin(const BingoCard& card) {
    LineWin win;
    const uint32_t lines = card.CompletedLines();
    for (int line = 0; line < BingoCard::LINE_COUNT; ++line) {
        if (!(lines & (1u << line))) continue;
        for (int k = 0; k < 3; ++k) win.markedCells |= 1u << BingoCard::LineCell(line, k);
    }
    for (int cell = 0; cell < BingoCard::CELL_COUNT; ++cell) {
        if (!(win.markedCells & (1u << cell))) continue;
        const BINGO_DIVIDEND d = card.dividend[static_cast<size_t>(cell)];
        if (d == BINGO_DIVIDEND::JPC) ++win.jpcCount;
        win.coins += DividendCoins(d);
    }
    return win;
}

DrawnNumber DrawNumber(BingoCard& card, int32_t value) {
    DrawnNumber result;
    result.cell = card.FindCell(value);
    if (result.cell < 0) return result;
    if (card.IsOpen(result.cell)) {
        result.kind = card.dividend[static_cast<size_t>(result.cell)] == BINGO_DIVIDEND::JPC ? DrawnNumber::Kind::AlreadyJpc
                                                                                             : DrawnNumber::Kind::AlreadyOpen;
        return result;
    }
    result.kind = DrawnNumber::Kind::Opened;
    // Has to come before CompletedLines, which must see this cell as open.
    card.number[static_cast<size_t>(result.cell)] = -card.number[static_cast<size_t>(result.cell)];
    result.lines = card.CompletedLines();
    for (int line = 0; line < BingoCard::LINE_COUNT; ++line) result.lineCount += (result.lines >> line) & 1u ? 1 : 0;
    if (result.lineCount == 0) {
        result.win = OPEN_CELL_COINS;
        return result;
    }
    // Counts every completed line on the card, not just new ones. For example, two lines holding
    // one WIN20 and the JPC cell give 50 + 20 = 70 coins and a jpcCount of 1.
    const LineWin lineWin = TotalBingoWin(card);
    result.markedCells = lineWin.markedCells;
    result.bonus = BingoBonus(result.lineCount);
    result.dividendCoins = lineWin.coins;
    result.jpcCount = lineWin.jpcCount;
    result.win = result.bonus + result.dividendCoins;
    return result;
}

BINGO_DIVIDEND GradeOfPocket(int32_t pocket) {
    switch (pocket) {
        case 1: return BINGO_DIVIDEND::JPC;
        case 3:
        case 7: return BINGO_DIVIDEND::WIN50;
        case 4:
        case 6: return BINGO_DIVIDEND::WIN80;
        default: return BINGO_DIVIDEND::WIN20;
    }
}

GradeUpResult GradeUp(BINGO_DIVIDEND current, BINGO_DIVIDEND grade) {
    GradeUpResult result{current, current, -1};
    // Without this return a JPC cell would fail the rank test below and report NO_CHANGE.
    if (current == BINGO_DIVIDEND::JPC) return result;
    if (DividendRank(grade) <= DividendRank(current)) {
        result.info = BingoInfo::NO_CHANGE;
        return result;
    }
    // Messages by (current, new): from nothing 14..17, from 20 8..10, from 50 11..12, from 80 13.
    int32_t firstInfo = 0;
    switch (current) {
        case BINGO_DIVIDEND::NONE: firstInfo = 14; break;
        case BINGO_DIVIDEND::WIN20: firstInfo = 8; break;
        case BINGO_DIVIDEND::WIN50: firstInfo = 11; break;
        case BINGO_DIVIDEND::WIN80: firstInfo = 13; break;
        case BINGO_DIVIDEND::JPC: break;
    }
    result.to = grade;
    // Counts the ranks skipped: WIN20 to WIN80 gives 8 + (3 - 1 - 1) = 9, and NONE to JPC gives 14
    // + (4 - 0 - 1) = 17.
    result.info = firstInfo + (DividendRank(grade) - DividendRank(current) - 1);
    return result;
}

}  // namespace game
