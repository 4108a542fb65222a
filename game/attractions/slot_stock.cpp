// The stock queue's lamps and the now-stock indicator.
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/state/game_context.hpp"
#include "game/state/facilities.hpp"

namespace game {

void SlotManager::AddStock() { StartSequence(StockAnimation()); }

eng::Task<> SlotManager::StockAnimation() {
    // The queue changes before the first wait, so a burst of hits in one step stocks them all.
    const StockChange change = AddStockEntry(stock);
    if (change.index < 0) co_return;
    Ctx(*this).events.Record("slot.stock").Int("index", change.index).Int("odds", change.value);

    for (int k = STOCK_SIZE - 1; k >= change.index; --k) {
        ShowStockLamp(k, change.value);
        co_await eng::WaitSeconds(0.05f);
        // The lamp goes back to what its entry holds now: a draw may have moved the queue up
        // while the light was passing.
        ShowStockLamp(k, stock[static_cast<size_t>(k)]);
    }
}

void SlotManager::DecreaseStock() {
    RemoveFrontStock(stock);
    for (int k = 0; k < STOCK_SIZE; ++k) ShowStockLamp(k, stock[static_cast<size_t>(k)]);
}

void SlotManager::ShowStockLamp(int k, int32_t value) {
    eng::SpriteRenderer* lamp = stockObj[static_cast<size_t>(k)];
    if (value >= 0 && value <= STOCK_MAX_ODDS) lamp->sprite = stockSprite[static_cast<size_t>(value)];
}

eng::Task<> SlotManager::SetNowStock(int nextStock) {
    float t = 0.0f;
    while (t <= 1.0f) {
        nowStockObj->SetLocalScale(eng::vec3(Facilities::movePos(t, NOW_STOCK_SCALE, 0.0f), NOW_STOCK_SCALE, NOW_STOCK_SCALE));
        co_await eng::NextStep();
        t += 0.1f;
    }
    if (auto* sprite = nowStockObj->GetComponent<eng::SpriteRenderer>())
        sprite->sprite = stockSprite[static_cast<size_t>(nextStock)];
    t = 0.0f;
    while (t <= 1.0f) {
        nowStockObj->SetLocalScale(eng::vec3(Facilities::movePos(t, 0.0f, NOW_STOCK_SCALE), NOW_STOCK_SCALE, NOW_STOCK_SCALE));
        co_await eng::NextStep();
        t += 0.1f;
    }
}

}  // namespace game
