#include "app/showcase/coin_pile.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/random.hpp"

namespace showcase {
namespace {

const glm::vec4 kGold{1.0f, 0.76f, 0.26f, 1.0f};
const glm::vec4 kSilver{0.86f, 0.88f, 0.93f, 1.0f};

glm::vec4 Vary(eng::Random& rng, glm::vec4 c) {
    float k = rng.Range(0.9f, 1.06f);
    return glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), 1.0f);
}

// A coin whose face leans by `tilt` radians about a horizontal axis at `axisAngle`.
glm::mat4 CoinAt(glm::vec3 position, float spin, float axisAngle, float tilt) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, tilt, glm::vec3(std::cos(axisAngle), 0.0f, std::sin(axisAngle)));
    return glm::rotate(m, spin, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

std::vector<CoinPlacement> MakeCoinPile(const PileShape& s) {
    eng::Random rng(20240611);
    std::vector<CoinPlacement> coins;
    const float spacing = s.coinRadius * 2.0f * 0.98f;
    const int layers = static_cast<int>(s.height / (s.coinThickness * 0.9f));

    // The mound: stacked layers on staggered hexagonal grids, each layer smaller, every coin
    // leaning outwards with the mound's slope so the surface reads as a heap, not a cake.
    for (int layer = 0; layer < layers; ++layer) {
        float y = s.coinThickness * (0.5f + 0.9f * static_cast<float>(layer));
        float reach = s.radius * std::sqrt(std::max(0.0f, 1.0f - y / s.height));
        if (reach < s.coinRadius * 0.5f) reach = s.coinRadius * 0.5f;
        glm::vec2 shift(rng.Range(0.0f, spacing), rng.Range(0.0f, spacing));
        int n = static_cast<int>(reach / spacing) + 2;
        for (int row = -n; row <= n; ++row)
            for (int col = -n; col <= n; ++col) {
                glm::vec2 p(spacing * (static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)),
                            spacing * 0.866f * static_cast<float>(row));
                p += (layer == 0 ? glm::vec2(0.0f) : shift - glm::vec2(spacing * 0.5f)) +
                     glm::vec2(rng.Range(-0.04f, 0.04f), rng.Range(-0.04f, 0.04f));
                float r = glm::length(p);
                if (r > reach) continue;
                float slope = 2.0f * s.height * r / (s.radius * s.radius);
                float tilt = std::min(std::atan(slope), 0.45f) + rng.Range(-0.05f, 0.08f);
                float outward = std::atan2(p.y, p.x);
                glm::vec3 pos = s.center + glm::vec3(p.x, y + std::sin(tilt) * s.coinRadius * 0.5f, p.y);
                // Leaning outwards: the axis runs along the tangent of the mound.
                coins.push_back({CoinAt(pos, rng.Range(0.0f, 6.283f), outward + 1.5708f, -tilt), Vary(rng, kGold)});
            }
    }

    // The carpet: single coins scattered over the rest of the table, some overlapping a neighbour
    // and resting on it at an angle.
    std::vector<glm::vec3> placed;
    for (int tries = 0; static_cast<int>(placed.size()) < s.carpetCoins && tries < s.carpetCoins * 40; ++tries) {
        glm::vec2 p(rng.Range(s.fieldMin.x, s.fieldMax.x), rng.Range(s.fieldMin.y, s.fieldMax.y));
        if (glm::length(p - glm::vec2(s.center.x, s.center.z)) < s.radius + s.coinRadius * 0.6f) continue;
        int touching = 0;
        for (const glm::vec3& q : placed) {
            float d = glm::length(p - glm::vec2(q.x, q.z));
            if (d < s.coinRadius * 1.2f) touching = 99;
            else if (d < s.coinRadius * 2.0f) ++touching;
        }
        if (touching > 1) continue;
        float tilt = touching == 1 ? rng.Range(0.12f, 0.2f) : rng.Range(0.0f, 0.03f);
        float y = s.coinThickness * 0.5f + (touching == 1 ? s.coinThickness * 0.9f : 0.0f);
        glm::vec3 pos(p.x, s.center.y + y, p.y);
        placed.push_back(pos);
        glm::vec4 color = rng.Value01() < 0.15f ? kSilver : kGold;
        coins.push_back({CoinAt(pos, rng.Range(0.0f, 6.283f), rng.Range(0.0f, 6.283f), tilt), Vary(rng, color)});
    }
    for (int i = 0; i < s.extraCoins; ++i) {
        glm::vec3 pos(rng.Range(s.fieldMin.x, s.fieldMax.x), 0.0f, rng.Range(s.fieldMin.y, s.fieldMax.y));
        pos.y = s.center.y + s.coinThickness * (0.5f + static_cast<float>(i % 6));
        coins.push_back({CoinAt(pos, rng.Range(0.0f, 6.283f), rng.Range(0.0f, 6.283f), rng.Range(0.0f, 0.2f)),
                         Vary(rng, kGold)});
    }
    return coins;
}

}  // namespace showcase
