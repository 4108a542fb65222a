/*
 * Finds the shared context through a component's scene, and puts each lottery request into both
 * the queue and the event log.
 */
#include "game/state/game_context.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace game {

GameContext& Ctx(const eng::Component& c) { return c.GetScene().Services().Get<GameContext>(); }

GameContext* FindCtx(const eng::Component& c) { return c.GetScene().Services().Find<GameContext>(); }

void QueueLottery(GameContext& ctx, LotteryKind lot, std::string_view by) {
    ctx.state.globals.AddLottary(lot);
    // Recorded after the add, so `waiting` includes this lottery: 1 if the queue was empty.
    ctx.events.Record("lottery.queued")
        .Str("kind", KindName(lot))
        .Str("by", by)
        .Int("waiting", static_cast<int64_t>(ctx.state.globals.GetLottaryAll().size()));
}

}  // namespace game
