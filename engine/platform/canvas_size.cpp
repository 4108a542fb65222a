/*
 * Computes a canvas's pixel size from its layout size and a pixel ratio limited by two caps.
 */
#include "engine/platform/canvas_size.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

glm::ivec2 CanvasDrawableSize(glm::vec2 layoutSize, double pixelRatio, const CanvasLimits& limits) {
    // A ratio the browser does not report (0, NaN) counts as 1.
    double ratio = pixelRatio > 0.0 ? std::min(pixelRatio, limits.maxPixelRatio) : 1.0;
    const double width = std::max(0.0, static_cast<double>(layoutSize.x));
    const double height = std::max(0.0, static_cast<double>(layoutSize.y));
    const double pixels = width * height * ratio * ratio;
    // Pixels grow with the ratio squared, hence the root: 1000x1000 at ratio 2 is 4,000,000
    // pixels, the default cap is 1,638,400, so the ratio becomes 2 * 0.64 = 1.28 and the result
    // 1280x1280.
    if (pixels > limits.maxPixels) ratio *= std::sqrt(limits.maxPixels / pixels);
    return {std::max(1, static_cast<int>(std::lround(width * ratio))),
            std::max(1, static_cast<int>(std::lround(height * ratio)))};
}

}  // namespace eng
