#pragma once
// The showcase's coins: real physics bodies drawn through one instanced batch, every coin with its
// own colour. CoinTint keeps them all in one metal that the UI slider pulls from gold to silver.
#include <cstdint>
#include <vector>

#include "app/showcase/coin_pile.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace eng

namespace showcase {

inline constexpr const char* kCoinTag = "Coin";

class CoinTint : public eng::ComponentOf<CoinTint> {
public:
    // 0 gold, 1 silver.
    void SetAmount(float amount);
    float Amount() const { return amount_; }
    // Takes the coin into the tint, at its own shade. Coins are held by id, so one that is gone
    // is simply skipped.
    void Add(const eng::GameObject& coin, float shade);

private:
    struct Coin {
        uint64_t id = 0;
        float shade = 1.0f;
    };
    void Paint(const Coin& coin) const;

    std::vector<Coin> coins_;
    float amount_ = 0.0f;
};

// Stores the coin template; `CoinTint` goes on the object named "Coins" that holds it.
eng::GameObject& BuildCoinTemplate(eng::Scene& scene);
eng::GameObject& SpawnCoin(eng::Scene& scene, const eng::GameObject& coinTemplate, CoinTint& tint, const CoinSpawn& spawn);
// The whole starting heap and carpet; returns the tint that colours them.
CoinTint& BuildCoins(eng::Scene& scene, int extraCoins);

}  // namespace showcase
