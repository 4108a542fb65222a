#pragma once
// Makes every coin body of the pusher table, whoever puts it there: the player's dropped coins,
// the win box's payout, the jackpot's rain, the restored table and the first-start heap. A coin is
// a copy of the scene's coin template with its colour by coin type, its physics layer, its
// velocity and, in one form, its rotation; the table's ledger hears of each one. The coin input
// component owns the factory and lends it to its scene's context while it lives.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"
#include "game/machine/coin_ledger.hpp"

namespace eng {
class GameObject;
}

namespace game {

class CoinFactory {
public:
    // `ledger` is the context's slot for the scene's ledger, read at every coin: the ledger comes
    // and goes with its component.
    CoinFactory(eng::GameObject& coinTemplate, CoinLedger* const& ledger) : template_(&coinTemplate), ledger_(ledger) {}

    static eng::vec4 GetCoinColor(int32_t coinType);
    // Every coin body's centre of mass, below its middle: the table's coin template and each copy.
    static inline const eng::vec3 COIN_CENTER_OF_MASS{0.0f, -0.2f, 0.0f};

    // A coin with the template's rotation. The ledger counts coins in the "PayoutCoin" layer as
    // payout and the others as dropped, which is what this form is used for.
    eng::GameObject* Create(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, const std::string& layer) const;
    // A coin turned by Euler angles (degrees), for the jackpot rain and the restored table.
    eng::GameObject* Create(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, eng::vec3 angle,
                            const std::string& layer, CoinSource source = CoinSource::Restore) const;

    const eng::GameObject& Template() const { return *template_; }

private:
    eng::GameObject* Make(int32_t coinType, eng::vec3 pos, const eng::quat* rotation, eng::vec3 velocity,
                          const std::string& layer, CoinSource source) const;

    eng::GameObject* template_;
    CoinLedger* const& ledger_;
};

}  // namespace game
