#pragma once
// The stock queue of stocked slot draws: eight entries, front first, each 0 (empty) or the odds
// 1 to 5 of a stocked draw. Filled entries always form a run from the front.
#include <array>
#include <cstdint>

namespace game {

inline constexpr int STOCK_SIZE = 8;
inline constexpr int32_t STOCK_MAX_ODDS = 5;
using StockArray = std::array<int32_t, STOCK_SIZE>;

struct StockChange {
    int index = -1;     // the entry that changed; -1 when every entry was already at the top odds
    int32_t value = 0;  // its new value
};

// One more stock: the first free entry gets odds 1; with the queue full, the front-most entry
// with the lowest odds goes up by one. With all entries at the top odds the stock is lost.
StockChange AddStockEntry(StockArray& stock);

// Removes the front entry; the rest move up one and the last becomes empty.
void RemoveFrontStock(StockArray& stock);

}  // namespace game
