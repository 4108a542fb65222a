#pragma once
// Shapes as signed distance functions in pixel coordinates (x right, y down, pixel centres at +0.5):
// negative inside, positive outside, roughly in pixels. Distances give antialiasing, outlines,
// glows and soft shadows from one description, and shapes combine with plain min/max.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace eng::assets {

struct Bounds {  // axis-aligned box that contains every point with distance <= 0
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    Bounds Expanded(float by) const { return Bounds{min - glm::vec2(by), max + glm::vec2(by)}; }
};

struct Shape {
    std::function<float(glm::vec2)> distance;
    Bounds bounds;
    float operator()(glm::vec2 p) const { return distance(p); }
};

Shape Circle(glm::vec2 center, float radius);
Shape Ellipse(glm::vec2 center, glm::vec2 radii);
Shape RoundedRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius);
Shape Rect(glm::vec2 topLeft, glm::vec2 size);
// Closed polygon through the points, either winding.
Shape Polygon(std::vector<glm::vec2> points);
Shape RegularPolygon(glm::vec2 center, float radius, int sides, float rotationRadians = 0.0f);
// Star with `points` tips; rotation 0 puts a tip straight up.
Shape Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float rotationRadians = 0.0f);
// A thick line with round ends.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
// A ring of the given thickness centred on the circle of `radius`.
Shape Ring(glm::vec2 center, float radius, float thickness);
// A quadratic Bezier stroke with round ends (stems, swooshes).
Shape CurveStroke(glm::vec2 a, glm::vec2 control, glm::vec2 b, float radius, int segments = 16);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
// Positive `by` grows the shape, negative shrinks it.
Shape Grow(Shape s, float by);
// The band of width `width` centred on the shape's edge.
Shape Outline(Shape s, float width);
Shape Translate(Shape s, glm::vec2 offset);
Shape Rotate(Shape s, glm::vec2 pivot, float radians);
Shape Scale(Shape s, glm::vec2 pivot, float factor);

}  // namespace eng::assets
