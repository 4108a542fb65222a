// The stock queue: fill, odds upgrade when full, lost when all are at the top, refill after a draw.
#include <gtest/gtest.h>

#include "game/attractions/stock_queue.hpp"

namespace game {
namespace {

TEST(StockQueueTest, FillsThenRaisesTheFrontMostLowestOddsThenLosesStock) {
    StockArray stock{};
    for (int i = 0; i < STOCK_SIZE; ++i) {
        const StockChange c = AddStockEntry(stock);
        EXPECT_EQ(c.index, i);
        EXPECT_EQ(c.value, 1);
    }
    EXPECT_EQ(stock, (StockArray{1, 1, 1, 1, 1, 1, 1, 1}));
    // Ninth, tenth: the front entries climb first.
    EXPECT_EQ(AddStockEntry(stock).index, 0);
    EXPECT_EQ(AddStockEntry(stock).index, 1);
    EXPECT_EQ(stock, (StockArray{2, 2, 1, 1, 1, 1, 1, 1}));
    // Up to everything at 5: 8 + 8 * 4 stocks in all.
    for (int i = 0; i < 30; ++i) AddStockEntry(stock);
    EXPECT_EQ(stock, (StockArray{5, 5, 5, 5, 5, 5, 5, 5}));
    const StockChange lost = AddStockEntry(stock);
    EXPECT_EQ(lost.index, -1);
    EXPECT_EQ(stock, (StockArray{5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST(StockQueueTest, RemovingTheFrontMovesTheRestUpAndFreesTheBack) {
    StockArray stock{5, 5, 5, 5, 5, 5, 5, 5};
    RemoveFrontStock(stock);
    EXPECT_EQ(stock, (StockArray{5, 5, 5, 5, 5, 5, 5, 0}));
    const StockChange c = AddStockEntry(stock);
    EXPECT_EQ(c.index, 7);
    EXPECT_EQ(c.value, 1);

    StockArray partial{1, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(AddStockEntry(partial).index, 2);
    EXPECT_EQ(partial, (StockArray{1, 2, 1, 0, 0, 0, 0, 0}));

    StockArray single{3, 0, 0, 0, 0, 0, 0, 0};
    RemoveFrontStock(single);
    EXPECT_EQ(single, StockArray{});
}

}  // namespace
}  // namespace game
