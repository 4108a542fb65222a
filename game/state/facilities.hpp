#pragma once
// Easing functions shared by every animation, a few sprite-layout helpers and an in-place shuffle.
// All arithmetic is single precision so that a progress loop lands on the same values everywhere.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Random;
}

namespace game {

namespace detail {
using PascalTable = std::array<std::array<int32_t, 12>, 12>;

constexpr PascalTable BuildPascalTable() {
    PascalTable table{};
    for (size_t n = 0; n < table.size(); ++n) {
        table[n][0] = 1;
        for (size_t k = 1; k <= n; ++k) table[n][k] = table[n - 1][k - 1] + table[n - 1][k];
    }
    return table;
}
}  // namespace detail

class Facilities {
public:
    Facilities() = delete;

    static constexpr int MAX_BEZIER_ORDER = 11;
    // Row n, column k: C(n, k) for k <= n, 0 beyond.
    static constexpr detail::PascalTable bezierPascal = detail::BuildPascalTable();

    // Linear; clamped to the end values outside [0, 1].
    static float movePos(float vol, float startPos, float endPos);
    // Sine ease-out; clamped outside [0, 1].
    static float moveSin(float vol, float startPos, float endPos);
    // Cosine ease-in-out; clamped outside [0, 1].
    static float moveCos(float vol, float startPos, float endPos);
    // There and back: start at 0, end at 0.5, start again at 1; the start outside [0, 1].
    static float moveCos2(float vol, float startPos, float endPos);
    // Bézier curve from startPos through `bezier` control points at endPos:
    // startPos + (endPos - startPos) * (1 - (1 - t)^bezier). Not clamped; -1 for an order
    // outside 0..11.
    static float moveBezier(int bezier, float vol, float startPos, float endPos);

    // A size spanning the fraction `width` of the screen width, keeping the sprite's aspect.
    static glm::vec2 getSpriteSizeY(glm::vec2 spriteBoundsSize, float width, glm::vec2 screenSize);
    // A pixel position from screen fractions.
    static glm::vec3 getSpritePos(float width, float height, glm::vec2 screenSize);
    // Pixel centre of item `thisNum` (from 1) in a horizontally centred row of `spriteNum` items,
    // each `width` pixels wide, at the fraction `height` of the screen height.
    static glm::vec3 getSpriteCenterPos(float width, float height, int spriteNum, int thisNum,
                                        glm::vec2 screenSize);

    // For every index i, swaps element i with one drawn from the whole array. (Not a uniform
    // permutation, and the game relies on nothing more than "mixed".)
    static std::vector<int>& ShuffleArray(std::vector<int>& value, eng::Random& rng);
};

}  // namespace game
