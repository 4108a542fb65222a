#pragma once
// Straight-alpha colour in 0..1 floats, the working colour of the asset painters.
#include <algorithm>
#include <cstdint>

namespace eng::assets {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 0xRRGGBB, the way artists write colours.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color Transparent() { return Color{0.0f, 0.0f, 0.0f, 0.0f}; }

inline Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float alpha) { return Color{c.r, c.g, c.b, alpha}; }

// Towards white (amount > 0) or black (amount < 0), keeping alpha.
inline Color Shade(Color c, float amount) {
    Color target = amount >= 0.0f ? Color{1.0f, 1.0f, 1.0f, c.a} : Color{0.0f, 0.0f, 0.0f, c.a};
    return Mix(c, target, std::min(1.0f, amount >= 0.0f ? amount : -amount));
}

}  // namespace eng::assets
