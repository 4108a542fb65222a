#pragma once
// What a scene's components share, put into the scene by its builder: the run's state and event
// log, and the scene's own players and makers. Components reach it with Ctx(*this):
//
//   Ctx(*this).state.globals.AddWin(Globals::COIN_1_SILVER, 10);
//   if (SE* se = Ctx(*this).se) se->PlaySE(SE::SE_WIN);
//
// A component in a scene built without a context is a wiring fault: Ctx throws (std::logic_error,
// naming the type) instead of letting the component run on state nobody meant it to share.
#include <string_view>

#include "game/state/game_session.hpp"

namespace eng {
class Component;
class Scene;
}  // namespace eng

namespace game {

class SE;
class MusicPlayer;
class CoinLedger;
class CoinFactory;
class SceneSaves;
namespace save {
class SaveService;
}

struct GameContext {
    GameContext(MusicPlayer& m, GameState& s, EventLog& e, const GameSettings& g, ads::AdvertProvider* a = nullptr,
                save::SaveService* sv = nullptr)
        : state(s), events(e), settings(g), adverts(a), saves(sv), music(m) {}
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    GameState& state;
    EventLog& events;
    const GameSettings& settings;
    ads::AdvertProvider* adverts;    // the session's; null: the house advert
    save::SaveService* saves;        // the run's saves (maybe switched off); null in bare test scenes
    SE* se = nullptr;                // the scene's sound-effect player, set by it while it lives
    CoinLedger* ledger = nullptr;    // the table's coin ledger, set by it while it lives
    CoinFactory* coins = nullptr;    // the coin maker, lent by the coin input while it lives
    SceneSaves* sceneSaves = nullptr;  // the scene's save component, set by it while it lives
    MusicPlayer& music;              // this scene's music, beside the context; the track id is in `state`
};

GameContext& Ctx(const eng::Component& c);
// The same or null, for what runs while a scene is taken apart: a component leaving a scene that
// never had a context (its build already failed loudly) must not throw from a destructor.
GameContext* FindCtx(const eng::Component& c);

// Queues a lottery and records it ("lottery.queued", with who queued it): every producer goes
// through here, so the event log sees every lottery the main lottery will run.
void QueueLottery(GameContext& ctx, LotteryKind lot, std::string_view by);

// A scene's context is put in by InstallGameContext (media/scene_context.hpp), which makes the
// scene's music player beside it.

}  // namespace game
