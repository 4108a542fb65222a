#pragma once
// The bingo card beside the pusher table, on the screen: nine cells with their numbers and
// dividend badges, the eight line highlights and the rings of numbers drawn again. The rules live
// in bingo_card.hpp; this component plays them out (the opening flash, the pay, the replacement
// card after a bingo), slides the card in for a bingo chance and out after it, and blinks the
// badges for as long as the scene lives.
//
// The image and object fields are scene data (see game/scenes/bingo_objects.cpp). The component's
// own object is the card: its UiRect's anchored x is −254 in view and 172 out of it.
#include <array>
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"
#include "game/attractions/bingo_card.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"

namespace eng {
class GameObject;
namespace ui {
class UiImage;
}
}  // namespace eng

namespace game {

class Bingo : public eng::ComponentOf<Bingo> {
public:
    static constexpr float SHOWN_X = -254.0f;
    static constexpr float HIDDEN_X = 172.0f;
    static constexpr float SLIDE_STEP = 0.025f;
    static constexpr float SHINE_STEP = 0.02f;
    static constexpr float BLINK_SECONDS = 0.6f;  // real time
    static constexpr float AFTER_OPEN_SECONDS = 1.0f;
    static constexpr float SHOW_WIN_SECONDS = 5.5f;
    static constexpr float AFTER_GRADE_UP_SECONDS = 2.0f;
    static constexpr eng::vec4 OPEN_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::vec4 CLOSED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

    // --- Scene settings -----------------------------------------------------------------------
    std::array<eng::ui::UiImage*, BingoCard::CELL_COUNT> bingoNumberObj{};
    std::array<eng::ui::UiImage*, BingoCard::CELL_COUNT> bingoAddiveObj{};  // the flash, transparent at rest
    std::array<eng::ui::UiImage*, BingoCard::CELL_COUNT> bingoDividendObj{};
    std::array<eng::Sprite, BingoCard::CELL_COUNT> bingoSprite{};  // by number; 0 the free cell
    std::array<eng::Sprite, 4> dividendSprite{};                     // by dividend - 1
    std::array<eng::ui::UiImage*, BingoCard::LINE_COUNT> bingoLine{};
    std::array<eng::GameObject*, BingoCard::CELL_COUNT> bingoRing{};

    // --- State --------------------------------------------------------------------------------
    BingoCard card;
    bool isShowed = false;
    // What the last drawn number did and paid, and the last grade-up's result: the bingo chance
    // reports them when it ends. `lineCoins` holds the dividend coins of each completed line.
    struct DrawReport {
        DrawnNumber drawn;
        BINGO_DIVIDEND dividend = BINGO_DIVIDEND::NONE;  // the cell's, when drawn
        int32_t coins = 0;                               // all the number paid
        std::array<int32_t, BingoCard::LINE_COUNT> lineCoins{};
        GradeUpResult gradeUp;
    };
    DrawReport lastDraw;

    void Start() override;

    // Plain access to one cell, for the save files.
    int32_t GetNumber(int index) const;
    void SetNumber(int index, int32_t value);
    BINGO_DIVIDEND GetDividend(int index) const;
    void SetDividend(int index, BINGO_DIVIDEND dividend);

    bool IsReach(int lineType) const { return card.IsReach(lineType); }
    bool IsBingo(int lineType) const { return card.IsBingo(lineType); }
    int GetReachLineCount() const { return card.GetReachLineCount(); }
    const eng::Sprite& GetDividendToSprite(BINGO_DIVIDEND dividend) const;

    // Shows the card as its values say; a card with a completed line is replaced first.
    void ChangeBingo();
    // A new card (not yet shown).
    void ResetBingoNumber();
    // The dividend coins of the cells on completed lines; queues a big jackpot chance for each
    // JPC cell among them.
    int32_t TotalBingoWin();

    // The card's answer to a drawn pocket number (see bingo_card.hpp for what it decides). A number
    // whose cell is open already, short of JPC, hands the bingo chance a grade-up chance for that
    // cell through the machine's hitPocket.
    eng::Task<> SetNewNumber(int32_t number);
    // Raises the dividend of cell `hitIndex` as grade-up pocket `number` offers.
    eng::Task<> GradeUp(int32_t number, int hitIndex);
    eng::Task<> ShineNumber(int index);
    void SetAllRing();
    // Slides the card in if it is out and out if it is in.
    eng::Task<> ShowBingo();
    void ShowBingoTrigger();
    void ShowForceBingo(bool isShow);
    eng::Task<> BlinkDividend();

    // The save files' side of the card.
    std::array<save::BingoCellData, BingoCard::CELL_COUNT> SaveCells() const;
    void DealFreshCard();
    void RestoreCard(const save::CardRestore& restore);

private:
    void SetCardX(float x);
    float CardX() const;
    void RecordDealt() const;
};

}  // namespace game
