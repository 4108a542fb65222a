#pragma once
// Painting onto RGBA8 images (eng::render::ImageData, rows top to bottom, straight alpha): shapes
// with antialiased edges, outlines, soft shadows and glows, coverage masks and image copies. All
// drawing is source-over compositing and clips to the image.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/color.hpp"
#include "engine/assets/paint.hpp"
#include "engine/assets/shape.hpp"
#include "engine/render/render_frame.hpp"

namespace eng::assets {

using Image = render::ImageData;

Image MakeImage(int width, int height, Color fill = Transparent());

Color GetPixel(const Image& image, int x, int y);
// Source-over of `c` scaled by `coverage` onto pixel (x, y); outside the image does nothing.
void BlendPixel(Image& image, int x, int y, Color c, float coverage = 1.0f);

// Fills the shape. `softness` is the width of the edge ramp in pixels: 1 gives a crisp antialiased
// edge, larger values a blurred one (shadows, glows).
void Fill(Image& image, const Shape& shape, const Paint& paint, float softness = 1.0f);
void Fill(Image& image, const Shape& shape, Color color, float softness = 1.0f);
// A line of `width` pixels centred on the shape's edge.
void Stroke(Image& image, const Shape& shape, float width, const Paint& paint);
void Stroke(Image& image, const Shape& shape, float width, Color color);
// A soft copy of the shape's silhouette, offset and blurred, under whatever is drawn next.
void DropShadow(Image& image, const Shape& shape, glm::vec2 offset, float blur, Color color);
// Light that falls off from the shape's edge outwards over `radius` pixels.
void Glow(Image& image, const Shape& shape, float radius, Color color);

// An 8-bit coverage mask, e.g. rendered text.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
    uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Softens a mask with a box blur of `radius` pixels (three passes approximate a Gaussian), growing
// it by `radius` * 3 on every side; `grownBy` receives that growth.
Mask BlurMask(const Mask& mask, int radius, int* grownBy = nullptr);

// Paints through the mask placed with its top-left at `topLeft`; the paint is sampled in image
// coordinates so gradients line up with the rest of the picture.
void FillMask(Image& image, const Mask& mask, glm::ivec2 topLeft, const Paint& paint);
// Source-over of a whole image, top-left at `topLeft`, with an overall opacity.
void Composite(Image& dst, const Image& src, glm::ivec2 topLeft, float opacity = 1.0f);

}  // namespace eng::assets
