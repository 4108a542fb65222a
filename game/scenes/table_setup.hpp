#pragma once
// Puts the pusher table into its first-start state: a full field of coins, heaped so that the
// pusher starts spilling them right away, and the starter payout a first start owes.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class TableSetup : public eng::ComponentOf<TableSetup> {
public:
    static constexpr int DEFAULT_COINS = 240;

    int initialCoins = DEFAULT_COINS;
    // Grants the first start's coins owed and field ball one frame after the scene starts, as a
    // load without save files does. Off when a save component loads the table instead.
    bool grantStarterPayout = true;

    struct CoinPlace {
        eng::vec3 position{0.0f};
        eng::vec3 eulerDegrees{0.0f};
    };
    // Where the first `count` coins of a fresh table go: the deck first, then layers over the
    // field, lower layers before higher ones, shallower toward the front edge.
    static std::vector<CoinPlace> InitialPlaces(int count);

    void Start() override;

private:
    eng::Task<> GrantStarterPayout();
};

}  // namespace game
