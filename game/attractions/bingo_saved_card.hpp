#pragma once
// The bingo card as the save files see it: nine cells of plain numbers and dividend codes, a fresh
// deal and a redraw. A small component beside the card, so the card keeps its typed dividends and
// the save code knows nothing of the card's pictures.
#include "engine/scene/component.hpp"
#include "game/attractions/bingo.hpp"
#include "game/state/saved_card.hpp"

namespace game {

class BingoSavedCard : public eng::ComponentOf<BingoSavedCard>, public SavedCard {
public:
    Bingo* card = nullptr;  // scene wiring: the card on the same screen

    int32_t GetNumber(int index) const override { return card->GetNumber(index); }
    int32_t GetDividend(int index) const override { return static_cast<int32_t>(card->GetDividend(index)); }
    void SetNumber(int index, int32_t value) override { card->SetNumber(index, value); }
    // The loader hands over only dividend codes it has checked.
    void SetDividend(int index, int32_t dividend) override { card->SetDividend(index, static_cast<BINGO_DIVIDEND>(dividend)); }
    void ResetBingoNumber() override { card->ResetBingoNumber(); }
    void ChangeBingo() override { card->ChangeBingo(); }
};

}  // namespace game
