#include "app/showcase/coin_pile.hpp"

#include <algorithm>
#include <cmath>

#include "app/showcase/showcase_layout.hpp"
#include "engine/core/random.hpp"

namespace showcase {
namespace {

using namespace layout;

constexpr float kGap = 0.03f;                 // between neighbours of one layer
constexpr float kMaxTilt = 0.06f;             // radians; a heap is never quite flat
// Room for two tilted coins one above the other: each spans its half thickness plus the lift of
// its tilted rim.
const float kLayerPitch = 2.0f * (kCoinHalfThickness + kCoinRadius * std::sin(kMaxTilt)) + 0.006f;

eng::quat Tilted(eng::Random& rng) {
    const float spin = rng.Range(0.0f, 6.2831853f);
    const float axis = rng.Range(0.0f, 6.2831853f);
    const float tilt = rng.Range(0.0f, kMaxTilt);
    return glm::angleAxis(tilt, eng::vec3(std::cos(axis), 0.0f, std::sin(axis))) *
           glm::angleAxis(spin, eng::vec3(0.0f, 1.0f, 0.0f));
}

bool Clear(const std::vector<CoinSpawn>& coins, eng::vec3 p, float minDistance) {
    for (const CoinSpawn& c : coins)
        if (std::abs(c.position.y - p.y) < kLayerPitch &&
            glm::length(eng::vec2(c.position.x - p.x, c.position.z - p.z)) < minDistance)
            return false;
    return true;
}

}  // namespace

std::vector<CoinSpawn> MakeCoinPile(int extraCoins) {
    eng::Random rng(20240611);
    std::vector<CoinSpawn> coins;
    const float spacing = 2.0f * kCoinRadius + kGap;
    const float firstY = kTableTop + kLayerPitch * 0.5f + 0.002f;

    // The mound: every layer a smaller disc than the one below, its grid shifted so its coins
    // fall into the hollows between the coins beneath.
    for (int layer = 0; layer < kPileLayers; ++layer) {
        const float y = firstY + kLayerPitch * static_cast<float>(layer);
        const float reach = kPileRadius * std::sqrt(1.0f - static_cast<float>(layer) / static_cast<float>(kPileLayers));
        const eng::vec2 shift = layer == 0 ? eng::vec2(0.0f) : eng::vec2(rng.Range(0.0f, spacing), rng.Range(0.0f, spacing));
        const int n = static_cast<int>(reach / spacing) + 2;
        for (int row = -n; row <= n; ++row)
            for (int col = -n; col <= n; ++col) {
                eng::vec2 p(spacing * (static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)),
                            spacing * 0.866f * static_cast<float>(row));
                p += shift;
                if (glm::length(p) > reach) continue;
                coins.push_back({kPileCenter + eng::vec3(p.x, y - kPileCenter.y, p.y), Tilted(rng), rng.Range(0.9f, 1.06f)});
            }
    }

    // The carpet: single coins lying about, kept clear of the heap and of the pusher's reach.
    const float margin = kCoinRadius + 0.08f;
    const float carpetBack = kPusherZ + 1.3f + kPusherStroke + margin;
    int placed = 0;
    for (int tries = 0; placed < kCarpetCoins && tries < kCarpetCoins * 60; ++tries) {
        eng::vec3 p(rng.Range(-kTableHalfWidth + margin, kTableHalfWidth - margin), firstY,
                    rng.Range(carpetBack, kTableFrontZ - margin - 0.2f));
        if (glm::length(eng::vec2(p.x - kPileCenter.x, p.z - kPileCenter.z)) < kPileRadius + kCoinRadius + kGap) continue;
        if (!Clear(coins, p, spacing)) continue;
        coins.push_back({p, Tilted(rng), rng.Range(0.9f, 1.06f)});
        ++placed;
    }

    // Stress runs: a stack of flat layers over the field, one coin per grid cell, above the heap.
    const int columns = static_cast<int>((2.0f * (kTableHalfWidth - margin)) / spacing);
    const int rows = static_cast<int>((kTableFrontZ - 0.2f - margin - carpetBack) / spacing);
    for (int i = 0; i < extraCoins && columns > 0 && rows > 0; ++i) {
        const int cell = i % (columns * rows), layer = i / (columns * rows);
        eng::vec3 p(-kTableHalfWidth + margin + spacing * (static_cast<float>(cell % columns) + 0.5f),
                    firstY + kLayerPitch * static_cast<float>(kPileLayers + 1 + layer),
                    carpetBack + spacing * (static_cast<float>(cell / columns) + 0.5f));
        coins.push_back({p, Tilted(rng), rng.Range(0.9f, 1.06f)});
    }
    return coins;
}

}  // namespace showcase
