#pragma once
// Mipmap levels made on the CPU. Software GL drivers make glGenerateMipmap's chain with a blit
// shader they compile for each kind of texture size (power of two or not, in each direction),
// which costs a tenth of a second apiece at start-up; a box filter here costs a fraction of a
// millisecond per picture and gives the same result on every driver.
#include "engine/render/render_frame.hpp"

namespace eng::render {

// The next level below `image`: half the size in each direction (rounded down, at least 1), each
// texel the rounded mean of the 2 x 2 texels above it. An odd last row or column is folded into
// its neighbour's texels, so nothing of the picture is dropped.
ImageData HalfSize(const ImageData& image);

}  // namespace eng::render
