/*
 * Shrinks an RGBA8 picture by one mip level with a box filter. HalfSize sizes the result and asks
 * SpanOf which source rows and columns lie behind each texel. It then sums that block per channel
 * and divides by its texel count.
 */
#include "engine/render/mip_chain.hpp"

#include <algorithm>
#include <cstddef>

namespace eng::render {

namespace {

// The source texels [begin, end) behind texel `i` of a level `size` long, below one `above` long.
void SpanOf(int i, int size, int above, int& begin, int& end) {
    // With `above` 5 and `size` 2, texel 0 covers [0, 2) and texel 1, being the last, [2, 5). With
    // `above` 1 the span is [0, 1), so a block is never empty and its count never zero.
    begin = std::min(2 * i, above - 1);
    end = i == size - 1 ? above : std::min(2 * i + 2, above);
}

}  // namespace

ImageData HalfSize(const ImageData& image) {
    ImageData half;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < half.height; ++y) {
        int y0 = 0, y1 = 0;
        SpanOf(y, half.height, image.height, y0, y1);
        for (int x = 0; x < half.width; ++x) {
            int x0 = 0, x1 = 0;
            SpanOf(x, half.width, image.width, x0, x1);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = image.pixels.data() + static_cast<size_t>(sy) * row + static_cast<size_t>(x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* out = half.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * 4;
            // Adding n / 2 first rounds to nearest: a sum of 10 over 4 texels gives (10 + 2) / 4 =
            // 3.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return half;
}

}  // namespace eng::render
