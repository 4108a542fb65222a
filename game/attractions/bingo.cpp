/*
 * Plays the bingo card's rules out on screen: it draws the cells, flashes opened numbers, pays
 * coins, queues lotteries and slides the card in and out. A drawn number enters through
 * SetNewNumber, which changes the card data at once and then lets the pictures catch up over
 * several timed waits. When a line is completed, the same sequence pays, hides the card, deals a
 * new one and redraws it. Card data and pictures are separate, so code that changes `card` has to
 * call ChangeBingo before the screen agrees with it.
 */
#include "game/attractions/bingo.hpp"

#include <cstdlib>

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/media/se.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

constexpr eng::vec4 kTransparentWhite{1.0f, 1.0f, 1.0f, 0.0f};

bool ValidCell(int index) { return index >= 0 && index < BingoCard::CELL_COUNT; }

// Turns the line mask into indices joined by commas: 0b1001 gives "0,3".
std::string LinesText(uint32_t lines) {
    std::string text;
    for (int line = 0; line < BingoCard::LINE_COUNT; ++line) {
        if (!(lines & (1u << line))) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(line);
    }
    return text;
}

void PlaySe(GameContext& ctx, int32_t id) {
    if (SE* se = ctx.se) se->PlaySE(id);
}

}  // namespace

void Bingo::Start() {
    // A card nobody dealt or restored before the scene starts (nine zeros) gets its first deal
    // here; the save component's load, a frame later, replaces it with the saved one.
    if (card.number == BingoCard::Numbers{}) DealFreshCard();
    StartSequence(BlinkDividend());
}

// An index outside 0 to 8 reads as 0, which is also the free cell's value, so callers can't tell
// the two apart.
int32_t Bingo::GetNumber(int index) const { return ValidCell(index) ? card.number[static_cast<size_t>(index)] : 0; }

void Bingo::SetNumber(int index, int32_t value) {
    if (ValidCell(index)) card.number[static_cast<size_t>(index)] = value;
}

BINGO_DIVIDEND Bingo::GetDividend(int index) const {
    return ValidCell(index) ? card.dividend[static_cast<size_t>(index)] : BINGO_DIVIDEND::NONE;
}

void Bingo::SetDividend(int index, BINGO_DIVIDEND dividend) {
    if (ValidCell(index)) card.dividend[static_cast<size_t>(index)] = dividend;
}

const eng::Sprite& Bingo::GetDividendToSprite(BINGO_DIVIDEND dividend) const {
    const int index = static_cast<int>(dividend) - 1;
    // NONE has no badge; the caller only asks for cells that have one.
    return dividendSprite[static_cast<size_t>(index >= 0 && index < 4 ? index : 0)];
}

void Bingo::ChangeBingo() {
    for (;;) {
        for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
            const size_t k = static_cast<size_t>(i);
            // The sign only says open or closed, so 5 and -5 share sprite 5. The remainder keeps
            // an odd value inside the array: 12 would show sprite 3.
            const eng::Sprite& face = bingoSprite[static_cast<size_t>(std::abs(card.number[k]) % BingoCard::CELL_COUNT)];
            if (eng::ui::UiImage* number = bingoNumberObj[k]) {
                number->SetSprite(face);
                number->color = card.IsOpen(i) ? OPEN_COLOR : CLOSED_COLOR;
            }
            if (eng::ui::UiImage* flash = bingoAddiveObj[k]) {
                flash->SetSprite(face);
                flash->color = kTransparentWhite;
            }
            if (eng::ui::UiImage* badge = bingoDividendObj[k]) {
                const bool has = card.dividend[k] != BINGO_DIVIDEND::NONE;
                badge->visible = has;
                if (has) badge->SetSprite(GetDividendToSprite(card.dividend[k]));
            }
        }
        // Tested after drawing, so a replaced card needs another pass of the loop. A fresh deal
        // has two open cells and no complete line, which ends the loop there.
        if (card.CompletedLines() == 0) return;
        // A card that comes with a completed line (from a save) has been paid already.
        ResetBingoNumber();
    }
}

void Bingo::ResetBingoNumber() {
    card.Deal(Rng());
    RecordDealt();
}

void Bingo::RecordDealt() const { Ctx(*this).events.Record("bingo.dealt").Str("cells", card.NumbersText()); }

// Calling this has a side effect: each call queues the JPC lotteries again, so call it once per
// bingo and before the card is replaced. The line bonus is not in the returned coins.
int32_t Bingo::TotalBingoWin() {
    GameState& state = Ctx(*this).state;
    const LineWin win = game::TotalBingoWin(card);
    for (int k = 0; k < win.jpcCount; ++k) {
        QueueLottery(Ctx(*this), LotteryKind::BIG_JPC, "bingo.total");
        state.info.Post(BingoInfo::JPC_QUEUED);
    }
    return win.coins;
}

eng::Task<> Bingo::SetNewNumber(int32_t number) {
    GameContext& ctx = Ctx(*this);
    InfoState& info = ctx.state.info;
    // This opens the cell in the card data before any wait, so everything below reads the card as
    // it is after the draw.
    const DrawnNumber drawn = DrawNumber(card, number);
    lastDraw = DrawReport{};
    lastDraw.drawn = drawn;
    // Copied now because a later grade-up or a new deal overwrites the card's own value.
    if (ValidCell(drawn.cell)) lastDraw.dividend = card.dividend[static_cast<size_t>(drawn.cell)];
    for (int line = 0; line < BingoCard::LINE_COUNT; ++line) {
        // A cell on two completed lines counts in both entries here but is paid once. With WIN50
        // on a shared centre cell, each line reports 50 while the payment includes a single 50.
        if (!(drawn.lines & (1u << line))) continue;
        for (int k = 0; k < 3; ++k)
            lastDraw.lineCoins[static_cast<size_t>(line)] +=
                DividendCoins(card.dividend[static_cast<size_t>(BingoCard::LineCell(line, k))]);
    }
    ctx.events.Record("bingo.number").Int("number", number).Bool("opened", drawn.kind == DrawnNumber::Kind::Opened);
    // Must come before `cell` is used as an index, since a number not on the card leaves
    // drawn.cell at -1.
    if (drawn.kind == DrawnNumber::Kind::NotOnCard) co_return;
    const size_t cell = static_cast<size_t>(drawn.cell);
    if (drawn.kind != DrawnNumber::Kind::Opened) {
        if (drawn.kind == DrawnNumber::Kind::AlreadyJpc) {
            info.Post(BingoInfo::NO_CHANGE);
        } else {
            info.Post(BingoInfo::GRADE_UP_CHANCE);
            // Negative values carry a cell, shifted by one so that cell 0 differs from plain 0:
            // cell 0 gives -1 and cell 8 gives -9.
            ctx.state.bingoChance.hitPocket = -(drawn.cell + 1);
        }
        // The ring stays lit until SetAllRing, which ShowForceBingo(false) calls.
        if (eng::GameObject* ring = bingoRing[cell]) ring->SetActive(true);
        co_return;
    }

    info.Post(BingoInfo::OPENED);
    co_await ShineNumber(drawn.cell);
    co_await eng::WaitSeconds(AFTER_OPEN_SECONDS);

    for (int line = 0; line < BingoCard::LINE_COUNT; ++line)
        if (eng::ui::UiImage* highlight = bingoLine[static_cast<size_t>(line)]; highlight && (drawn.lines & (1u << line)))
            highlight->visible = true;
    if (!drawn.IsBingo()) {
        // Coin amounts are posted as negative numbers, which keeps them apart from the message
        // codes, all zero or above.
        info.Post(-OPEN_CELL_COINS);
        ctx.state.globals.AddWin(Globals::COIN_1_SILVER, OPEN_CELL_COINS);
        lastDraw.coins = OPEN_CELL_COINS;
    } else {
        PlaySe(ctx, SE::SE_BINGO_LINE);
        info.Post(BingoInfo::ForLines(drawn.lineCount));
        // One line holding JPC, WIN50 and an empty dividend pays 20 + 50 = 70 coins and queues one
        // lottery.
        const int32_t win = drawn.bonus + TotalBingoWin();
        info.Post(-win);
        ctx.state.globals.AddWin(Globals::COIN_1_SILVER, win);
        lastDraw.coins = win;
        ctx.events.Record("bingo.line").Str("lines", LinesText(drawn.lines)).Int("coins", win).Int("jpc", drawn.jpcCount);
        // Started without waiting, so all marked cells flash together during the wait below.
        for (int i = 0; i < BingoCard::CELL_COUNT; ++i)
            if (drawn.markedCells & (1u << i)) StartSequence(ShineNumber(i));
    }
    co_await eng::WaitSeconds(SHOW_WIN_SECONDS);
    if (!drawn.IsBingo()) co_return;

    ShowForceBingo(false);
    co_await eng::WaitSeconds(1.0f);
    // ChangeBingo doesn't touch the line highlights, so they are cleared here or they would remain
    // over the new card.
    for (eng::ui::UiImage* highlight : bingoLine)
        if (highlight) highlight->visible = false;
    ResetBingoNumber();
    ChangeBingo();
}

eng::Task<> Bingo::GradeUp(int32_t number, int hitIndex) {
    GameContext& ctx = Ctx(*this);
    if (ValidCell(hitIndex)) {
        const size_t cell = static_cast<size_t>(hitIndex);
        // The `game::` prefix is needed because the member function of the same name hides the
        // free one.
        const GradeUpResult r = game::GradeUp(card.dividend[cell], GradeOfPocket(number));
        if (r.info >= 0) ctx.state.info.Post(r.info);
        card.dividend[cell] = r.to;
        lastDraw.gradeUp = r;
        ctx.events.Record("bingo.gradeup").Int("cell", hitIndex).Int("from", static_cast<int>(r.from)).Int("to", static_cast<int>(r.to));
    }
    ChangeBingo();
    co_await eng::WaitSeconds(AFTER_GRADE_UP_SECONDS);
}

eng::Task<> Bingo::ShineNumber(int index) {
    if (!ValidCell(index)) co_return;
    const size_t cell = static_cast<size_t>(index);
    if (eng::ui::UiImage* number = bingoNumberObj[cell]) number->color = OPEN_COLOR;
    eng::ui::UiImage* flash = bingoAddiveObj[cell];
    // The loop also runs when there is no flash image, so a sequence awaiting it keeps the same
    // timing. The flash fades as it is scaled: at t = 0.5 its alpha is 0.5.
    for (float t = 0.0f; t <= 1.0f; t += SHINE_STEP) {
        const float s = Facilities::moveBezier(3, t, 1.0f, 3.0f);
        if (flash) {
            flash->color = eng::vec4(1.0f, 1.0f, 1.0f, 1.0f - t);
            flash->Object().SetLocalScale(eng::vec3(s));
        }
        co_await eng::NextStep();
    }
}

void Bingo::SetAllRing() {
    for (eng::GameObject* ring : bingoRing)
        if (ring) ring->SetActive(false);
}

float Bingo::CardX() const {
    const auto* rect = Object().GetComponent<eng::ui::UiRect>();
    return rect ? rect->anchoredPosition.x : HIDDEN_X;
}

void Bingo::SetCardX(float x) {
    if (auto* rect = Object().GetComponent<eng::ui::UiRect>()) rect->anchoredPosition.x = x;
}

eng::Task<> Bingo::ShowBingo() {
    const float from = CardX();
    const float to = isShowed ? HIDDEN_X : SHOWN_X;
    // Flipped before the slide moves, so during it isShowed tells where the card is heading and
    // ShowForceBingo won't start a second slide the same way.
    isShowed = !isShowed;
    for (float t = 0.0f; t <= 1.0f; t += SLIDE_STEP) {
        SetCardX(Facilities::moveBezier(3, t, from, to));
        co_await eng::NextStep();
    }
}

void Bingo::ShowBingoTrigger() { StartSequence(ShowBingo()); }

void Bingo::ShowForceBingo(bool isShow) {
    if (isShow) {
        if (!isShowed) StartSequence(ShowBingo());
        return;
    }
    // Rings are cleared even if the card is already out of view.
    SetAllRing();
    if (isShowed) StartSequence(ShowBingo());
}

eng::Task<> Bingo::BlinkDividend() {
    // Odd counts show the badges and even counts hide them, a full cycle of 1.2 real seconds. The
    // card is read afresh each time, so new deals and grade-ups are picked up without a restart.
    for (int count = 1;; ++count) {
        for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
            eng::ui::UiImage* badge = bingoDividendObj[static_cast<size_t>(i)];
            if (badge && card.dividend[static_cast<size_t>(i)] != BINGO_DIVIDEND::NONE) badge->visible = count % 2 == 1;
        }
        co_await eng::WaitRealSeconds(BLINK_SECONDS);
    }
}

std::array<save::BingoCellData, BingoCard::CELL_COUNT> Bingo::SaveCells() const {
    std::array<save::BingoCellData, BingoCard::CELL_COUNT> cells{};
    for (size_t k = 0; k < cells.size(); ++k) {
        // The sign is kept, so the saved number also records whether the cell is open.
        cells[k].number = card.number[k];
        cells[k].dividend = static_cast<int32_t>(card.dividend[k]);
    }
    return cells;
}

void Bingo::DealFreshCard() {
    ResetBingoNumber();
    ChangeBingo();
}

void Bingo::RestoreCard(const save::CardRestore& restore) {
    for (int i = 0; i < BingoCard::CELL_COUNT; ++i) {
        const size_t k = static_cast<size_t>(i);
        SetNumber(i, restore.numbers[k]);
        // A cell with no restored dividend keeps the one it has now.
        if (restore.dividends[k]) SetDividend(i, static_cast<BINGO_DIVIDEND>(*restore.dividends[k]));
    }
    // Comes last, once all cells are set, because it replaces any card that has a completed line.
    ChangeBingo();
}

}  // namespace game
