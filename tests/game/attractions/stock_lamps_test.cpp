// The stock lamps and the now-stock indicator in a running scene.
#include "engine/scene/renderers.hpp"
#include "game/attractions/slot_fixture.hpp"

namespace game::testing {
namespace {

class StockLampsTest : public SlotSceneTest {
protected:
    void BuildWithLamps() {
        session.state.globals.canWinCoin = false;  // hold the draws, so only the stock moves
        Build();
        for (size_t v = 0; v < Slot().stockSprite.size(); ++v)
            Slot().stockSprite[v].texture = static_cast<eng::render::TextureId>(300 + v);
        for (eng::SpriteRenderer* lamp : Slot().stockObj) lamp->sprite = Slot().stockSprite[0];
    }
    int Lamp(int k) { return static_cast<int>(Slot().stockObj[static_cast<size_t>(k)]->sprite.texture) - 300; }
};

TEST_F(StockLampsTest, TheLightRunsFromTheBackToTheNewEntryAndEveryLampEndsOnItsEntry) {
    BuildWithLamps();
    Slot().AddStock();
    Slot().AddStock();  // the same step: both entries are taken at once
    EXPECT_EQ(Slot().stock, (StockArray{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Lamp(7), 1);  // both runs start at the back
    RunSteps(3);
    EXPECT_EQ(Lamp(7), 0);
    EXPECT_EQ(Lamp(6), 1);
    RunSteps(40);
    for (int k = 0; k < STOCK_SIZE; ++k) EXPECT_EQ(Lamp(k), Slot().stock[static_cast<size_t>(k)]) << k;
    const auto stocked = EventsOf("slot.stock");
    ASSERT_EQ(stocked.size(), 2u);
    EXPECT_EQ(stocked[1].Int("index"), 1);
    EXPECT_EQ(stocked[1].Int("odds"), 1);
}

TEST_F(StockLampsTest, ALostStockShowsNothingAndADrawMidRunLeavesTheLampsOnTheQueue) {
    BuildWithLamps();
    Slot().stock = StockArray{5, 5, 5, 5, 5, 5, 5, 5};
    Slot().AddStock();
    EXPECT_EQ(Lamp(7), 0);
    EXPECT_TRUE(EventsOf("slot.stock").empty());

    Slot().stock = StockArray{2, 1, 1, 1, 1, 1, 1, 0};
    for (int k = 0; k < STOCK_SIZE; ++k) Slot().stockObj[static_cast<size_t>(k)]->sprite = Slot().stockSprite[Slot().stock[static_cast<size_t>(k)]];
    Slot().AddStock();  // fills index 7, which the light shows at once
    RunSteps(1);
    Slot().DecreaseStock();  // a draw empties entry 7 while its lamp is lit
    RunSteps(40);
    EXPECT_EQ(Slot().stock, (StockArray{1, 1, 1, 1, 1, 1, 1, 0}));
    for (int k = 0; k < STOCK_SIZE; ++k) EXPECT_EQ(Lamp(k), Slot().stock[static_cast<size_t>(k)]) << k;
}

TEST_F(StockLampsTest, TheNowStockIndicatorFlipsToTheDrawsOdds) {
    Build();
    for (size_t v = 0; v < Slot().stockSprite.size(); ++v)
        Slot().stockSprite[v].texture = static_cast<eng::render::TextureId>(300 + v);
    Slot().stock = StockArray{4, 0, 0, 0, 0, 0, 0, 0};
    eng::GameObject& indicator = *Slot().nowStockObj;
    RunSteps(1);  // the draw starts and the flip closes the indicator
    EXPECT_TRUE(session.state.slot.isSlot);
    RunSteps(5);
    EXPECT_LT(indicator.LocalScale().x, 0.5f);
    EXPECT_EQ(indicator.LocalScale().y, 0.5f);
    RunSteps(20);
    EXPECT_EQ(indicator.GetComponent<eng::SpriteRenderer>()->sprite.texture, 304u);
    EXPECT_NEAR(indicator.LocalScale().x, 0.45f, 1e-4f);  // the opening's last step, t = 0.9
}

}  // namespace
}  // namespace game::testing
