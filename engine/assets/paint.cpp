/*
 * Builds functions that give a colour for a pixel position. The gradients reduce the position to a
 * 0..1 value and hand it to SampleStops, which blends the two stops around it. Each gradient keeps
 * its own stops, so it can outlive the call that made it.
 */
#include "engine/assets/paint.hpp"

#include <algorithm>

namespace eng::assets {

Color SampleStops(const std::vector<ColorStop>& stops, float t) {
    if (stops.empty()) return Transparent();
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // Two stops at 0.5 make a hard edge: 0.5 itself takes the first colour, anything above
        // blends on from the second.
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            float local = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, local);
        }
    }
    return stops.back().color;
}

Paint Solid(Color c) {
    return [c](glm::vec2) { return c; };
}

Paint LinearGradient(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
    glm::vec2 axis = to - from;
    // Dividing by the squared length puts `to` at exactly 1; the minimum avoids a zero divisor
    // when both ends coincide.
    float len2 = std::max(glm::dot(axis, axis), 1e-6f);
    return [from, axis, len2, stops = std::move(stops)](glm::vec2 p) {
        return SampleStops(stops, std::clamp(glm::dot(p - from, axis) / len2, 0.0f, 1.0f));
    };
}

Paint LinearGradient(glm::vec2 from, glm::vec2 to, Color a, Color b) {
    return LinearGradient(from, to, std::vector<ColorStop>{{0.0f, a}, {1.0f, b}});
}

Paint RadialGradient(glm::vec2 center, float radius, std::vector<ColorStop> stops) {
    float r = std::max(radius, 1e-3f);
    return [center, r, stops = std::move(stops)](glm::vec2 p) {
        return SampleStops(stops, std::clamp(glm::length(p - center) / r, 0.0f, 1.0f));
    };
}

Paint RadialGradient(glm::vec2 center, float radius, Color inner, Color outer) {
    return RadialGradient(center, radius, std::vector<ColorStop>{{0.0f, inner}, {1.0f, outer}});
}

}  // namespace eng::assets
