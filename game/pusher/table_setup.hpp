#pragma once
// Puts the pusher table into its first-start state: a full field of coins, heaped so that the
// pusher starts spilling them right away. When the run's saves hold a table, the scene's save
// component restores that one instead and no heap is laid.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class TableSetup : public eng::ComponentOf<TableSetup> {
public:
    static constexpr int DEFAULT_COINS = 240;

    int initialCoins = DEFAULT_COINS;
    // The scene has a save component, which restores a saved table: lay the heap only when there
    // is none. Off for bare tables (tests, benches), which always get their heap.
    bool yieldsToSavedTable = true;

    struct CoinPlace {
        eng::vec3 position{0.0f};
        eng::vec3 eulerDegrees{0.0f};
    };
    // Where the first `count` coins of a fresh table go: the deck first, then layers over the
    // field, lower layers before higher ones, shallower toward the front edge.
    static std::vector<CoinPlace> InitialPlaces(int count);

    void Start() override;

private:
    bool SavedTableWaits() const;
};

}  // namespace game
