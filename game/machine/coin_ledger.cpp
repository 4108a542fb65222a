/*
 * Counts coin bodies as they are made and as they end, and compares the difference with the coins
 * in the scene. An end is either an exit through an edge volume, reported to NoteExit, or a plain
 * destruction, reported by the coin's own marker. The marker's settled flag, set by whichever
 * comes first, keeps one coin from being counted both ways. The ledger enters itself in the
 * scene's context in Awake, and the markers and Of find it there.
 */
#include "game/machine/coin_ledger.hpp"

#include <cstdio>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"

namespace game {

const char* CoinSourceName(CoinSource source) {
    switch (source) {
        case CoinSource::Drop: return "drop";
        case CoinSource::Payout: return "payout";
        case CoinSource::Jackpot: return "jackpot";
        case CoinSource::Restore: return "restore";
        case CoinSource::Initial: return "initial";
        case CoinSource::Count: break;
    }
    return "unknown";
}

void CoinMarker::OnDestroy() {
    if (settled) return;
    settled = true;
    if (GameContext* ctx = FindCtx(*this); ctx && ctx->ledger) ctx->ledger->NoteRemoved(*this);
}

int64_t CoinLedger::Counts::Created() const {
    int64_t sum = 0;
    for (int64_t c : created) sum += c;
    return sum;
}

void CoinLedger::NoteCreated(eng::GameObject& coin, CoinSource source) {
    ++counts_.created[static_cast<size_t>(source)];
    if (auto* marker = coin.GetComponent<CoinMarker>()) marker->source = source;
}

void CoinLedger::NoteExit(eng::GameObject& coin, CoinExit exit, const std::string& where) {
    auto* marker = coin.GetComponent<CoinMarker>();
    if (marker) {
        if (marker->settled) return;
        // Once this is set the marker's OnDestroy returns early, so destroying the coin later adds
        // no removal on top of this exit.
        marker->settled = true;
    }
    const eng::vec3 p = coin.Position();
    if (exit == CoinExit::Win) {
        ++counts_.credited;
        Ctx(*this).events.Record("coin.credited").Num("x", p.x).Int("balance", Ctx(*this).state.wallet.Balance());
    } else {
        // An exit that is neither Win nor Side lands in the catch count.
        ++(exit == CoinExit::Side ? counts_.lostSide : counts_.lostCatch);
        Ctx(*this).events.Record("coin.lost").Str("where", where).Num("x", p.x).Num("y", p.y).Num("z", p.z);
    }
}

void CoinLedger::NoteRemoved(CoinMarker& marker) {
    ++counts_.removed;
    const eng::vec3 p = marker.Object().Position();
    Ctx(*this).events.Record("coin.removed").Num("x", p.x).Num("y", p.y).Num("z", p.z);
}

int64_t CoinLedger::CountOnTable(const eng::Scene& scene) {
    int64_t n = 0;
    scene.ForEachObject([&n](eng::GameObject& o) {
        if (o.Tag() == Globals::TAG_COIN) ++n;
    });
    return n;
}

// With 10 coins made, 3 credited, 2 lost and 1 removed, the ledger expects 4, and the scene must
// hold 4 objects with the coin tag.
bool CoinLedger::Balances() const { return counts_.Expected() == CountOnTable(GetScene()); }

std::string CoinLedger::Summary() const {
    char buf[512];
    const Counts& c = counts_;
    // The indices 0 to 4 follow the order of CoinSource, so a source added or moved there has to
    // be changed here and in the text as well.
    std::snprintf(buf, sizeof buf,
                  "coins created %lld (drop %lld, payout %lld, jackpot %lld, restore %lld, initial %lld)\n"
                  "coins credited %lld, lost %lld (sides %lld, catch %lld), removed %lld\n"
                  "coins on the table %lld (ledger expects %lld): %s",
                  static_cast<long long>(c.Created()), static_cast<long long>(c.created[0]),
                  static_cast<long long>(c.created[1]), static_cast<long long>(c.created[2]),
                  static_cast<long long>(c.created[3]), static_cast<long long>(c.created[4]),
                  static_cast<long long>(c.credited), static_cast<long long>(c.Lost()),
                  static_cast<long long>(c.lostSide), static_cast<long long>(c.lostCatch),
                  static_cast<long long>(c.removed), static_cast<long long>(CountOnTable(GetScene())),
                  static_cast<long long>(c.Expected()), Balances() ? "balanced" : "NOT BALANCED");
    return buf;
}

CoinLedger* CoinLedger::Of(const eng::Scene& scene) {
    const GameContext* ctx = scene.Services().Find<GameContext>();
    return ctx ? ctx->ledger : nullptr;
}

void CoinLedger::Awake() { Ctx(*this).ledger = this; }

// The scene's teardown destroys coins too; those are not removals, so the ledger stops listening
// first (it is created before any coin, and teardown notifies objects in creation order).
void CoinLedger::OnDestroy() {
    // The slot is cleared only if it still holds this ledger, so one entered since then stays in
    // place.
    if (GameContext* ctx = FindCtx(*this); ctx && ctx->ledger == this) ctx->ledger = nullptr;
}

}  // namespace game
