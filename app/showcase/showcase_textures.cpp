/*
 * Computes the showcase's pictures pixel by pixel instead of loading them. Each texture hands
 * Paint a function from uv to colour, and Paint turns the results into four bytes a pixel. The
 * quilt and the panel take their outlines from distances that are negative inside, which Coverage
 * makes into soft masks for blending. Nothing is random or kept between calls, so a texture comes
 * out the same each time.
 */
#include "app/showcase/showcase_textures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace showcase {
namespace {

using eng::render::ImageData;
using Shader = std::function<glm::vec4(glm::vec2 uv)>;  // uv 0..1, v down; straight alpha

ImageData Paint(int w, int h, const Shader& shader) {
    ImageData img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, which keeps uv off 0 and 1 and the picture symmetric.
            glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            // A shader may go past 1; unclamped, 1.2 would become 306 and not fit a byte.
            glm::vec4 c = glm::clamp(shader(uv), glm::vec4(0.0f), glm::vec4(1.0f));
            uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
        }
    return img;
}

// Signed distance to a rounded rectangle centred at the origin.
float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // Measured from a box shrunk by the radius. For half (124, 44), radius 26 and p = (124, 0), q
    // is (26, -18) and the result is 26 + 0 - 26 = 0, on the edge.
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Falls from 1 inside to 0 outside over a width of `pixel`, passing 0.5 right on the edge.
float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

}  // namespace

ImageData PlayfieldTexture() {
    return Paint(256, 256, [](glm::vec2 uv) {
        glm::vec2 cell = glm::fract(uv * 4.0f) - 0.5f;
        float diamond = std::abs(cell.x) + std::abs(cell.y);
        float quilt = 0.82f + 0.18f * std::cos(diamond * 6.283f);
        // quilt runs from 0.64 to 1, so the blend weight runs from 0 to 0.36.
        glm::vec3 base = glm::mix(glm::vec3(0.10f, 0.36f, 0.85f), glm::vec3(0.22f, 0.62f, 1.0f), quilt - 0.64f);
        float stud = Coverage(glm::length(cell) - 0.07f, 0.012f);
        float seam = Coverage(std::abs(diamond - 0.5f) - 0.012f, 0.01f);
        glm::vec3 c = glm::mix(base, glm::vec3(0.55f, 0.8f, 1.0f), seam * 0.6f);
        c = glm::mix(c, glm::vec3(1.0f, 0.85f, 0.35f), stud);
        return glm::vec4(c, 1.0f);
    });
}

ImageData SunburstTexture() {
    return Paint(512, 512, [](glm::vec2 uv) {
        glm::vec2 p = uv - glm::vec2(0.5f, 0.95f);
        float angle = std::atan2(p.x, -p.y);
        // Antialiased ray edges: the edge ramp is about one pixel wide at this distance.
        float edge = 14.0f / (512.0f * std::max(glm::length(p), 0.01f));
        // 14 is a whole number, so the cosine agrees at +pi and -pi and no seam shows where the
        // angle jumps.
        float ray = std::clamp(std::cos(angle * 14.0f) / edge * 0.5f + 0.5f, 0.0f, 1.0f);
        glm::vec3 c = glm::mix(glm::vec3(1.0f, 0.35f, 0.15f), glm::vec3(1.0f, 0.78f, 0.2f), ray);
        c = glm::mix(c, glm::vec3(1.0f, 0.95f, 0.7f), std::clamp(0.35f - glm::length(p), 0.0f, 1.0f) * 2.0f);
        return glm::vec4(c, 1.0f);
    });
}

ImageData GlowTexture() {
    return Paint(64, 64, [](glm::vec2 uv) {
        float d = glm::length(uv - 0.5f) * 2.0f;
        // Alpha reaches 0 at the circle touching the image's sides, so the square's corners never
        // show. The white lets the sprite's colour tint it.
        float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.2f);
        return glm::vec4(1.0f, 1.0f, 1.0f, a);
    });
}

ImageData PanelTexture() {
    const int w = 256, h = 96;
    return Paint(w, h, [](glm::vec2 uv) {
        // In pixels from here on, so the widths given to Coverage are pixels too.
        glm::vec2 p = (uv - 0.5f) * glm::vec2(256.0f, 96.0f);
        float d = RoundedRectDistance(p, glm::vec2(124.0f, 44.0f), 26.0f);
        float inside = Coverage(d, 1.2f);
        // A band 6 pixels wide, centred 5 inside the edge: it covers d from -8 to -2.
        float rim = Coverage(std::abs(d + 5.0f) - 3.0f, 1.2f);
        float shade = 1.0f - 0.35f * uv.y;  // lighter at the top
        float gloss = uv.y < 0.42f ? 0.18f * (1.0f - uv.y / 0.42f) : 0.0f;
        glm::vec3 c = glm::vec3(shade + gloss);
        c = glm::mix(c, glm::vec3(1.0f), rim);
        return glm::vec4(glm::min(c, glm::vec3(1.0f)), inside);
    });
}

}  // namespace showcase
