#pragma once
// Where every coin body of the pusher table came from and where it went. The table's economy is
// only believable if no coin appears or vanishes unaccounted, so every coin carries a CoinMarker
// and the scene keeps one CoinLedger: created = credited + lost + removed + on the table, always.
// The ledger is the scene context's `ledger` while it lives.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game {

enum class CoinSource : int { Drop = 0, Payout, Jackpot, Restore, Initial, Count };
// Where a coin left the table through an edge volume.
enum class CoinExit : int { Win = 0, Side, Catch };

const char* CoinSourceName(CoinSource source);

// On every coin body: tells the ledger when a coin disappears without passing an edge volume
// (removed by code), so such removals are counted too.
class CoinMarker : public eng::ComponentOf<CoinMarker> {
public:
    CoinSource source = CoinSource::Drop;
    bool settled = false;  // its end has been written into the ledger
    void OnDestroy() override;
};

class CoinLedger : public eng::ComponentOf<CoinLedger> {
public:
    static constexpr const char* OBJECT_NAME = "CoinLedger";

    struct Counts {
        std::array<int64_t, static_cast<size_t>(CoinSource::Count)> created{};
        int64_t credited = 0;
        int64_t lostSide = 0;
        int64_t lostCatch = 0;
        int64_t removed = 0;

        int64_t Created() const;
        int64_t Lost() const { return lostSide + lostCatch; }
        int64_t Gone() const { return credited + Lost() + removed; }
        // What should be on the table now.
        int64_t Expected() const { return Created() - Gone(); }
    };

    // The ledger of `scene` (its context's), or null.
    static CoinLedger* Of(const eng::Scene& scene);

    void NoteCreated(eng::GameObject& coin, CoinSource source);
    // An edge volume took the coin; `where` names the volume for the event log.
    void NoteExit(eng::GameObject& coin, CoinExit exit, const std::string& where);
    void NoteRemoved(CoinMarker& marker);

    const Counts& GetCounts() const { return counts_; }
    // Coin bodies in the scene now (objects tagged "Coin").
    static int64_t CountOnTable(const eng::Scene& scene);
    // True when what the ledger expects matches the coins in the scene.
    bool Balances() const;
    // One line per figure, for the headless summary.
    std::string Summary() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Counts counts_;
};

}  // namespace game
