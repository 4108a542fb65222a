#pragma once
// Where the showcase's coins start: a stepped mound of layers, each on its own staggered grid, and a
// loose carpet over the rest of the table. No two coins overlap at the start, so the physics world
// lets them drop the last few millimetres and settle into a heap instead of flinging them apart.
#include <vector>

#include "engine/core/math.hpp"

namespace showcase {

struct CoinSpawn {
    eng::vec3 position{0.0f};
    eng::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float shade = 1.0f;  // brightness of this coin's metal, so the heap does not look cloned
};

// The same coins on every run. `extraCoins` adds loose layers over the whole table (stress runs).
std::vector<CoinSpawn> MakeCoinPile(int extraCoins = 0);

}  // namespace showcase
