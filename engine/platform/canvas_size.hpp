#pragma once
// How many pixels to draw for a canvas laid out at a given size: the screen's pixel ratio, capped,
// because on a phone the fill rate rather than the screen limits the frame rate.
#include <glm/glm.hpp>

namespace eng {

struct CanvasLimits {
    double maxPixelRatio = 2.0;       // a 3x phone draws at 2x: hardly visible, 44 % fewer pixels
    double maxPixels = 1280.0 * 1280.0;
};

// The drawable size for `layoutSize` (CSS pixels) at `pixelRatio`, the ratio capped by `limits`
// and lowered further when the pixel count would pass the cap; never below one pixel a side.
glm::ivec2 CanvasDrawableSize(glm::vec2 layoutSize, double pixelRatio, const CanvasLimits& limits = {});

}  // namespace eng
