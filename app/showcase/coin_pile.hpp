#pragma once
// Where the showcase's coins lie: a mound in front of the pusher and a loose carpet around it.
// Fixed positions made in code (the same every run) until physics moves real coins.
#include <vector>

#include <glm/glm.hpp>

namespace showcase {

struct CoinPlacement {
    glm::mat4 world;
    glm::vec4 color;
};

struct PileShape {
    glm::vec3 center{0.0f, 0.0f, 1.0f};  // on the table top
    float radius = 1.9f;
    float height = 0.62f;
    float coinRadius = 0.25f;
    float coinThickness = 0.07f;
    glm::vec2 fieldMin{-2.7f, -2.6f};  // the carpet's extent on the table (x, z)
    glm::vec2 fieldMax{2.7f, 3.2f};
    int carpetCoins = 110;
    int extraCoins = 0;  // stress runs: more coins in loose layers over the whole table
};

std::vector<CoinPlacement> MakeCoinPile(const PileShape& shape);

// The top of the mound, where a viewer sees coins for sure.
inline glm::vec3 PileTop(const PileShape& s) { return s.center + glm::vec3(0.0f, s.height, 0.0f); }

}  // namespace showcase
