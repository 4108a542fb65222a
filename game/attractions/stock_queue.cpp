#include "game/attractions/stock_queue.hpp"

#include <cstddef>

namespace game {

StockChange AddStockEntry(StockArray& stock) {
    // Lowest value first: an empty entry (0) wins over any upgrade, so a full queue is needed
    // before the odds start to climb.
    for (int32_t v = 0; v < STOCK_MAX_ODDS; ++v) {
        for (int j = 0; j < STOCK_SIZE; ++j) {
            if (stock[static_cast<std::size_t>(j)] == v) {
                stock[static_cast<std::size_t>(j)] = v + 1;
                return {j, v + 1};
            }
        }
    }
    return {};
}

void RemoveFrontStock(StockArray& stock) {
    for (std::size_t k = 0; k + 1 < stock.size(); ++k) stock[k] = stock[k + 1];
    stock.back() = 0;
}

}  // namespace game
