/*
 * Draws into RGBA8 images pixel by pixel, with BlendPixel doing the clipping and compositing at
 * the end of each drawing path. For shapes, VisitNear finds the pixels near or inside the edge and
 * hands their signed distances to Fill or Glow, which turn them into coverage; Stroke and
 * DropShadow derive another shape and pass it to Fill. Masks carry ready-made coverage, which
 * BlurMask can spread and FillMask paints. New drawing goes over what is already there, so the
 * order of calls decides what lies on top.
 */
#include "engine/assets/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::assets {
namespace {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct PixelSpan {
    int x0, y0, x1, y1;  // half-open
};

// Pixel range covering the bounds plus margin, cut to the image. Bounds from 2.3 to 7.6 with
// margin 1 give 1 up to, but not including, 10. A shape wholly outside the image yields an empty
// range, so the caller's loops do not run.
PixelSpan SpanOf(const Image& image, Bounds b, float margin) {
    PixelSpan s;
    s.x0 = std::max(0, static_cast<int>(std::floor(b.min.x - margin)));
    s.y0 = std::max(0, static_cast<int>(std::floor(b.min.y - margin)));
    s.x1 = std::min(image.width, static_cast<int>(std::ceil(b.max.x + margin)) + 1);
    s.y1 = std::min(image.height, static_cast<int>(std::ceil(b.max.y + margin)) + 1);
    return s;
}

// Calls visit(x, y, p, d) for every pixel whose distance d may be below `outside`; pixels deep
// inside the shape (distance below -`inside`) get d = -inf without evaluating it. Distances change
// by at most one per pixel, so one sample at a block's centre classifies the whole block; the
// margin allows for shapes whose distances are approximate.
template <class Visit>
void VisitNear(const Image& image, const Shape& shape, float outside, float inside, Visit visit) {
    PixelSpan s = SpanOf(image, shape.bounds, std::max(outside, 0.0f));
    const int block = 8;
    // Half the diagonal of an 8-pixel block is about 5.66, and half as much again makes 8.49. With
    // `outside` at 1, a block is skipped once its centre is more than about 9.49 from the shape.
    const float reach = static_cast<float>(block) * 0.7072f * 1.5f;
    for (int by = s.y0; by < s.y1; by += block) {
        int yEnd = std::min(by + block, s.y1);
        for (int bx = s.x0; bx < s.x1; bx += block) {
            int xEnd = std::min(bx + block, s.x1);
            // Centre of the block as cut by the span, so a partial block at the border is still
            // within reach.
            glm::vec2 mid(0.5f * static_cast<float>(bx + xEnd), 0.5f * static_cast<float>(by + yEnd));
            float dMid = shape.distance(mid);
            if (dMid > outside + reach) continue;
            bool deep = dMid < -(inside + reach);
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    visit(x, y, p, deep ? -std::numeric_limits<float>::infinity() : shape.distance(p));
                }
            }
        }
    }
}

}  // namespace

Image MakeImage(int width, int height, Color fill) {
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the product is not computed in int.
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < image.pixels.size(); i += 4) std::copy(px, px + 4, image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return image;
}

// Does no bounds check, unlike BlendPixel: x and y must lie inside the image.
Color GetPixel(const Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void BlendPixel(Image& image, int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    // The colour stored under a fully transparent pixel is ignored, so it cannot tint an
    // antialiased edge.
    if (sa >= 1.0f || p[3] == 0) {  // opaque source or empty destination: no mixing needed
        p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(sa);
        return;
    }
    constexpr float kInv = 1.0f / 255.0f;
    float da = p[3] * kInv;
    float outA = sa + da * (1.0f - sa);
    // The share of the old pixel that still shows. With source and destination alpha both 0.5,
    // outA is 0.75 and keep 0.25, so the new colour weighs two thirds. Dividing by outA returns to
    // straight alpha, and it cannot be zero because sa is above zero here.
    float keep = da * (1.0f - sa);
    float norm = 1.0f / outA;
    p[0] = ToByte((c.r * sa + (p[0] * kInv) * keep) * norm);
    p[1] = ToByte((c.g * sa + (p[1] * kInv) * keep) * norm);
    p[2] = ToByte((c.b * sa + (p[2] * kInv) * keep) * norm);
    p[3] = ToByte(outA);
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float softness) {
    // Softness divides the distance below, so zero becomes a tiny ramp, in effect a hard edge.
    float soft = std::max(softness, 1e-3f);
    VisitNear(image, shape, soft, soft, [&](int x, int y, glm::vec2 p, float d) {
        // The ramp is centred on the edge, running from half of `soft` inside to half outside: at
        // softness 1, d = 0.25 gives 0.25 and d = 0 gives 0.5. The -inf of deep pixels clamps to
        // full coverage.
        float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
        if (coverage > 0.0f) BlendPixel(image, x, y, paint(p), coverage);
    });
}

void Fill(Image& image, const Shape& shape, Color color, float softness) { Fill(image, shape, Solid(color), softness); }

void Stroke(Image& image, const Shape& shape, float width, const Paint& paint) { Fill(image, Outline(shape, width), paint); }

void Stroke(Image& image, const Shape& shape, float width, Color color) { Stroke(image, shape, width, Solid(color)); }

void DropShadow(Image& image, const Shape& shape, glm::vec2 offset, float blur, Color color) {
    // The ramp straddles the edge, so doubling makes the shadow reach `blur` pixels beyond it; the
    // minimum of 1 keeps it antialiased.
    Fill(image, Translate(shape, offset), Solid(color), std::max(1.0f, blur * 2.0f));
}

void Glow(Image& image, const Shape& shape, float radius, Color color) {
    float r = std::max(radius, 1.0f);
    // Depth inside makes no difference to a glow, hence `inside` is 0.
    VisitNear(image, shape, r, 0.0f, [&](int x, int y, glm::vec2, float d) {
        if (d >= r) return;
        // Squared falloff: at radius 8, a pixel 4 away gets a quarter of the strength. The
        // interior gets all of it, so a glow drawn after its shape covers that shape.
        float t = d <= 0.0f ? 1.0f : 1.0f - d / r;
        BlendPixel(image, x, y, color, t * t);
    });
}

Mask BlurMask(const Mask& mask, int radius, int* grownBy) {
    int r = std::max(radius, 0);
    // Each of the three rounds spreads coverage by r pixels, so this border holds the whole blur.
    // Callers must move the result up and left by the same amount to keep it aligned.
    int pad = r * 3;
    if (grownBy) *grownBy = pad;
    int w = mask.width + 2 * pad, h = mask.height + 2 * pad;
    std::vector<float> a(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f), b(a.size(), 0.0f);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            a[static_cast<size_t>(y + pad) * static_cast<size_t>(w) + static_cast<size_t>(x + pad)] = mask.At(x, y);
    if (r > 0) {
        float norm = 1.0f / static_cast<float>(2 * r + 1);
        auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
            int lines = horizontal ? h : w, length = horizontal ? w : h;
            for (int line = 0; line < lines; ++line) {
                auto at = [&](int i) -> size_t {
                    return horizontal ? static_cast<size_t>(line) * static_cast<size_t>(w) + static_cast<size_t>(i)
                                      : static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(line);
                };
                float sum = 0.0f;
                // Window sum around position 0, with anything beyond the ends counted as zero.
                for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? src[at(i)] : 0.0f;
                for (int i = 0; i < length; ++i) {
                    dst[at(i)] = sum * norm;
                    // Slides the window instead of summing it again, so the cost per pixel does
                    // not grow with the radius. For r = 2, moving from i = 5 to 6 drops 3 and adds
                    // 8.
                    int drop = i - r, add = i + r + 1;
                    if (drop >= 0) sum -= src[at(drop)];
                    if (add < length) sum += src[at(add)];
                }
            }
        };
        // Each round goes from a to b and back, so the result is in a, where the code below reads
        // it even when r is 0 and nothing was blurred.
        for (int k = 0; k < 3; ++k) {
            pass(a, b, true);
            pass(b, a, false);
        }
    }
    Mask out{w, h, std::vector<uint8_t>(a.size())};
    // Values are still on the 0 to 255 scale; the clamp absorbs rounding drift in the running
    // sums.
    for (size_t i = 0; i < a.size(); ++i) out.coverage[i] = static_cast<uint8_t>(std::clamp(a[i], 0.0f, 255.0f) + 0.5f);
    return out;
}

void FillMask(Image& image, const Mask& mask, glm::ivec2 topLeft, const Paint& paint) {
    for (int y = 0; y < mask.height; ++y) {
        int iy = topLeft.y + y;
        if (iy < 0 || iy >= image.height) continue;
        for (int x = 0; x < mask.width; ++x) {
            uint8_t c = mask.At(x, y);
            if (c == 0) continue;
            int ix = topLeft.x + x;
            // BlendPixel would clip as well, but stopping here avoids evaluating the paint for
            // unseen pixels.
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
            // Parts hanging over the edge of dst are dropped by BlendPixel.
            BlendPixel(dst, topLeft.x + x, topLeft.y + y, c, opacity);
        }
    }
}

}  // namespace eng::assets
