#include "game/state/game_context.hpp"

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace game {

GameContext& Ctx(const eng::Component& c) { return c.GetScene().Services().Get<GameContext>(); }

GameContext* FindCtx(const eng::Component& c) { return c.GetScene().Services().Find<GameContext>(); }

void QueueLottery(GameContext& ctx, LotteryKind lot, std::string_view by) {
    ctx.state.globals.AddLottary(lot);
    ctx.events.Record("lottery.queued")
        .Str("kind", KindName(lot))
        .Str("by", by)
        .Int("waiting", static_cast<int64_t>(ctx.state.globals.GetLottaryAll().size()));
}

GameContext& InstallGameContext(eng::Scene& scene, GameSession& session) {
    session.events.Record("scene.load").Str("name", scene.Name());
    session.saves.AttachEvents(&session.events);
    session.state.wallet.AttachEvents(&session.events);
    return scene.Services().Own(
        std::make_unique<GameContext>(session.state, session.events, session.settings, session.adverts, &session.saves));
}

}  // namespace game
