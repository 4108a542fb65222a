#pragma once
// What fills a shape: a colour per pixel position. Gradients take colour stops so one call gives
// the multi-band metallic and candy looks arcade art lives on.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/color.hpp"

namespace eng::assets {

using Paint = std::function<Color(glm::vec2)>;

struct ColorStop {
    float at = 0.0f;  // 0..1 along the gradient
    Color color;
};

Paint Solid(Color c);
// Colour along the line from `from` to `to`, clamped beyond its ends.
Paint LinearGradient(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
Paint LinearGradient(glm::vec2 from, glm::vec2 to, Color a, Color b);
// Colour by distance from `center`, reaching the last stop at `radius`.
Paint RadialGradient(glm::vec2 center, float radius, std::vector<ColorStop> stops);
Paint RadialGradient(glm::vec2 center, float radius, Color inner, Color outer);

// Stops must be sorted by `at`.
Color SampleStops(const std::vector<ColorStop>& stops, float t);

}  // namespace eng::assets
