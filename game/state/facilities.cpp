/*
 * Maps a progress value to a position along several curves, places sprites by screen fractions and
 * mixes integer arrays. The functions hold no state and don't call one another. The clamped
 * easings test the range first and return the exact end value outside it, so overshooting progress
 * can't carry a position past its target; the Bézier curve has no such guard on its progress.
 */
#include "game/state/facilities.hpp"

#include <cmath>
#include <utility>

#include "engine/core/random.hpp"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

float Facilities::movePos(float vol, float startPos, float endPos) {
    if (vol < 0.0f) return startPos;
    if (vol > 1.0f) return endPos;
    return startPos + (endPos - startPos) * vol;
}

float Facilities::moveSin(float vol, float startPos, float endPos) {
    if (vol < 0.0f) return startPos;
    if (vol > 1.0f) return endPos;
    return startPos + (endPos - startPos) * std::sin(vol * 0.5f * kPi);
}

// The cosine runs from -1 to 1 as vol goes from 0 to 1, and the +1 and the half rescale that to
// 0..1. From 0 to 100, vol 0.25 gives about 14.6.
float Facilities::moveCos(float vol, float startPos, float endPos) {
    if (vol < 0.0f) return startPos;
    if (vol > 1.0f) return endPos;
    return startPos + (endPos - startPos) * (std::cos((vol + 1.0f) * kPi) + 1.0f) * 0.5f;
}

float Facilities::moveCos2(float vol, float startPos, float endPos) {
    if (vol < 0.0f || vol > 1.0f) return startPos;
    return startPos + (endPos - startPos) * (std::cos((2.0f * vol + 1.0f) * kPi) + 1.0f) * 0.5f;
}

// Order 2 at vol 0.5 from 0 to 100 weighs 0.25, 0.5 and 0.25: the first two terms pull to 100, the
// last to 0, giving 75. Order 0 has only the start term and stays at startPos.
float Facilities::moveBezier(int bezier, float vol, float startPos, float endPos) {
    if (bezier < 0 || bezier > MAX_BEZIER_ORDER) return -1.0f;
    const auto& row = bezierPascal[static_cast<size_t>(bezier)];
    const float rest = 1.0f - vol;
    float sum = 0.0f;
    for (int k = 0; k <= bezier; ++k) {
        const float control = k < bezier ? endPos : startPos;
        // std::pow gives 0^0 = 1, which the end terms rely on at t = 0 and t = 1.
        sum += static_cast<float>(row[static_cast<size_t>(k)]) *
               std::pow(vol, static_cast<float>(bezier - k)) *
               std::pow(rest, static_cast<float>(k)) * control;
    }
    return sum;
}

glm::vec2 Facilities::getSpriteSizeY(glm::vec2 spriteBoundsSize, float width, glm::vec2 screenSize) {
    const float w = screenSize.x * width;
    // A degenerate sprite gets no height rather than an infinite one.
    if (spriteBoundsSize.x == 0.0f) return {w, 0.0f};
    return {w, w * spriteBoundsSize.y / spriteBoundsSize.x};
}

glm::vec3 Facilities::getSpritePos(float width, float height, glm::vec2 screenSize) {
    return {screenSize.x * width, screenSize.y * height, 0.0f};
}

glm::vec3 Facilities::getSpriteCenterPos(float width, float height, int spriteNum, int thisNum,
                                         glm::vec2 screenSize) {
    // Three items 100 wide on a 1000-pixel screen sit at 400, 500 and 600.
    const float x = screenSize.x * 0.5f - width * static_cast<float>(spriteNum) * 0.5f +
                    width * 0.5f + static_cast<float>(thisNum - 1) * width;
    return {x, screenSize.y * height, 0.0f};
}

std::vector<int>& Facilities::ShuffleArray(std::vector<int>& value, eng::Random& rng) {
    const int length = static_cast<int>(value.size());
    for (int i = 0; i < length; ++i) {
        // j is used as an index, so the draw must stay below length; an empty array makes no draw.
        const int j = rng.Range(0, length);
        std::swap(value[static_cast<size_t>(i)], value[static_cast<size_t>(j)]);
    }
    return value;
}

}  // namespace game
