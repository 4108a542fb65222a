#pragma once
// What the save files need of the bingo card: its nine cells one by one, a fresh deal, and a
// redraw from the cells. The card component implements it; the scene's SaveData refers to it.
#include <cstdint>

namespace game {

class SavedCard {
public:
    virtual int32_t GetNumber(int index) const = 0;     // n closed, -n open, 0 the free cell
    virtual int32_t GetDividend(int index) const = 0;   // a BINGO_DIVIDEND value
    virtual void SetNumber(int index, int32_t value) = 0;
    virtual void SetDividend(int index, int32_t dividend) = 0;
    virtual void ResetBingoNumber() = 0;  // deals a new card; does not redraw
    virtual void ChangeBingo() = 0;       // redraws the card from its cells

protected:
    ~SavedCard() = default;
};

}  // namespace game
