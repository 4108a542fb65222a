/*
 * Builds small RGBA pictures from arithmetic alone, one pixel at a time. The square ones start
 * from Blank, turn each pixel's position into a distance from the middle, derive a brightness or
 * an opacity from it and store that through Put; the panel sizes its own buffer, as it need not be
 * square. Values are floats from 0 to 1 until Byte converts them. No pixel depends on another, so
 * the loops can run in another order.
 */
#include "game/assets/table_finish.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::assets {
namespace {

using eng::render::ImageData;

ImageData Blank(int size) {
    ImageData image;
    image.width = image.height = size;
    image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    return image;
}

// The clamp keeps the cast within 0 to 255 when a formula overshoots; rounding sends 0.5 (127.5)
// to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// x and y must lie inside the picture, as nothing is checked here. In a 64-wide picture, x 3 of
// row 2 starts at byte (2 * 64 + 3) * 4 = 524.
void Put(ImageData& image, int x, int y, float grey, float alpha) {
    uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    p[0] = p[1] = p[2] = Byte(grey);
    p[3] = Byte(alpha);
}

// A soft bump of the given width centred on `at`.
float Ridge(float d, float at, float width) {
    const float t = (d - at) / width;
    return std::exp(-t * t);
}

constexpr float kPi = 3.14159265f;

}  // namespace

ImageData CoinFacePicture(int size) {
    ImageData image = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float r = std::sqrt(u * u + v * v) * 2.0f;  // 1 at the coin's outer edge
            float grey = 1.0f;
            // A corner pixel has r of about 1.4, so it skips all the shading and keeps grey at 1.
            if (r < 1.0f) {
                // The rim (r above 0.89) is the brightest; a groove just inside it catches no light.
                grey = 0.86f + 0.14f * std::clamp((r - 0.86f) / 0.04f, 0.0f, 1.0f);
                grey -= 0.3f * Ridge(r, 0.85f, 0.025f);
                // A ring of beads between groove and field.
                const float angle = std::atan2(v, u);
                // A whole number of waves fits one turn, so the beads meet without a seam where
                // atan2 jumps from pi to -pi.
                const float bead = 0.5f + 0.5f * std::cos(angle * 36.0f);
                grey += 0.12f * Ridge(r, 0.78f, 0.02f) * bead - 0.08f * Ridge(r, 0.78f, 0.02f) * (1.0f - bead);
                // Fine turned rings over the field, the way a struck face shimmers.
                if (r < 0.74f) grey -= 0.05f * (0.5f + 0.5f * std::cos(r * 70.0f));
            }
            Put(image, x, y, grey, 1.0f);
        }
    return image;
}

ImageData HaloPicture(int size) {
    ImageData image = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float d = std::sqrt(u * u + v * v);
            // Beyond the circle 1 - d is negative, and squaring it unclamped would light the
            // corners again.
            const float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
            Put(image, x, y, 1.0f, a);
        }
    return image;
}

ImageData GlintPicture(int size) {
    ImageData image = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float d = std::sqrt(u * u + v * v);
            // Two thin crossed rays that taper to the tips, over a small round core.
            const float rays = std::max(std::exp(-std::abs(u) * 22.0f) * (1.0f - std::abs(v)),
                                        std::exp(-std::abs(v) * 22.0f) * (1.0f - std::abs(u)));
            // The core ends at d = 1 / 2.2, about 0.45. Without the clamp, pow would get a
            // negative base with a fractional exponent and return NaN.
            const float core = std::pow(std::clamp(1.0f - d * 2.2f, 0.0f, 1.0f), 1.5f);
            const float angle = std::atan2(v, u);
            const float diagonal = 0.35f * std::exp(-d * 4.0f) * std::pow(std::abs(std::sin(2.0f * angle + kPi * 0.5f)), 8.0f);
            Put(image, x, y, 1.0f, std::max({rays, core, diagonal}));
        }
    return image;
}

}  // namespace game::assets

namespace game::assets {

eng::render::ImageData PanelPicture(int width, int height) {
    ImageData image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float radius = h * 0.3f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - w * 0.5f, py = static_cast<float>(y) + 0.5f - h * 0.5f;
            // Distance to a rounded rectangle one pixel inside the picture.
            const float qx = std::abs(px) - (w * 0.5f - 1.0f) + radius, qy = std::abs(py) - (h * 0.5f - 1.0f) + radius;
            const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            // Signed distance to the border, negative inside. In the middle of a 256 by 128 panel
            // qx is -88.1 and qy -24.1, so d is -24.1 - 38.4 = -62.5, the way to the nearest long
            // side.
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // A soft edge one pixel wide: d of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float v = (static_cast<float>(y) + 0.5f) / h;  // 0 at the top
            // The gloss fades to nothing exactly at v 0.45, so no step shows where it ends. Grey
            // runs from about 0.96 at the top to 0.53 at the bottom.
            float grey = 0.78f - 0.25f * v + (v < 0.45f ? 0.18f * (1.0f - v / 0.45f) : 0.0f);
            // Peaks 4 pixels inside the border and is gone 2.5 pixels to either side. Taking the
            // maximum means it can only brighten the body.
            grey = std::max(grey, std::clamp(1.0f - std::abs(d + 4.0f) / 2.5f, 0.0f, 1.0f));  // the rim
            uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            p[0] = p[1] = p[2] = Byte(grey);
            p[3] = Byte(inside);
        }
    return image;
}

}  // namespace game::assets
