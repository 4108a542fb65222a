#include "engine/assets/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace eng::assets {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct PixelSpan {
    int x0, y0, x1, y1;  // half-open
};

PixelSpan SpanOf(const Image& image, Bounds b, float margin) {
    PixelSpan s;
    s.x0 = std::max(0, static_cast<int>(std::floor(b.min.x - margin)));
    s.y0 = std::max(0, static_cast<int>(std::floor(b.min.y - margin)));
    s.x1 = std::min(image.width, static_cast<int>(std::ceil(b.max.x + margin)) + 1);
    s.y1 = std::min(image.height, static_cast<int>(std::ceil(b.max.y + margin)) + 1);
    return s;
}

}  // namespace

Image MakeImage(int width, int height, Color fill) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < image.pixels.size(); i += 4) std::copy(px, px + 4, image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return image;
}

Color GetPixel(const Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void BlendPixel(Image& image, int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    float da = p[3] / 255.0f;
    float outA = sa + da * (1.0f - sa);
    float keep = da * (1.0f - sa);
    p[0] = ToByte((c.r * sa + (p[0] / 255.0f) * keep) / outA);
    p[1] = ToByte((c.g * sa + (p[1] / 255.0f) * keep) / outA);
    p[2] = ToByte((c.b * sa + (p[2] / 255.0f) * keep) / outA);
    p[3] = ToByte(outA);
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float softness) {
    float soft = std::max(softness, 1e-3f);
    PixelSpan s = SpanOf(image, shape.bounds, soft);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = shape.distance(p);
            float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            BlendPixel(image, x, y, paint(p), coverage);
        }
    }
}

void Fill(Image& image, const Shape& shape, Color color, float softness) { Fill(image, shape, Solid(color), softness); }

void Stroke(Image& image, const Shape& shape, float width, const Paint& paint) { Fill(image, Outline(shape, width), paint); }

void Stroke(Image& image, const Shape& shape, float width, Color color) { Stroke(image, shape, width, Solid(color)); }

void DropShadow(Image& image, const Shape& shape, glm::vec2 offset, float blur, Color color) {
    Fill(image, Translate(shape, offset), Solid(color), std::max(1.0f, blur * 2.0f));
}

void Glow(Image& image, const Shape& shape, float radius, Color color) {
    float r = std::max(radius, 1.0f);
    PixelSpan s = SpanOf(image, shape.bounds, r);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = shape.distance(p);
            if (d >= r) continue;
            float t = d <= 0.0f ? 1.0f : 1.0f - d / r;
            BlendPixel(image, x, y, color, t * t);
        }
    }
}

void FillMask(Image& image, const Mask& mask, glm::ivec2 topLeft, const Paint& paint) {
    for (int y = 0; y < mask.height; ++y) {
        int iy = topLeft.y + y;
        if (iy < 0 || iy >= image.height) continue;
        for (int x = 0; x < mask.width; ++x) {
            uint8_t c = mask.At(x, y);
            if (c == 0) continue;
            int ix = topLeft.x + x;
            if (ix < 0 || ix >= image.width) continue;
            glm::vec2 p(static_cast<float>(ix) + 0.5f, static_cast<float>(iy) + 0.5f);
            BlendPixel(image, ix, iy, paint(p), c / 255.0f);
        }
    }
}

void Composite(Image& dst, const Image& src, glm::ivec2 topLeft, float opacity) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            Color c = GetPixel(src, x, y);
            if (c.a <= 0.0f) continue;
            BlendPixel(dst, topLeft.x + x, topLeft.y + y, c, opacity);
        }
    }
}

}  // namespace eng::assets
