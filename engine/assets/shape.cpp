/*
 * Describes 2D shapes as signed distance functions, negative inside and positive outside, each
 * paired with a bounding box. Primitives derive both from their measurements. The combining
 * functions move their inputs' distance functions into a new one, so evaluating a composed shape
 * runs down a chain of nested calls for each point. Bounds are worked out once, at construction,
 * and a change to a distance function needs a matching change to its box.
 */
#include "engine/assets/shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::assets {
namespace {

Bounds BoundsOf(const std::vector<glm::vec2>& points) {
    // The box starts inside out so that the first point sets both corners; an empty list returns
    // it that way.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (glm::vec2 p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Bounds Merge(Bounds a, Bounds b) { return Bounds{glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

Bounds Overlap(Bounds a, Bounds b) {
    Bounds o{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Boxes that do not meet would end up with max below min; this collapses them to zero size
    // instead.
    o.max = glm::max(o.max, o.min);
    return o;
}

glm::vec2 RotateVec(glm::vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // The share of the way from a to b where the nearest point lies, held to the ends. A segment
    // of zero length acts as a single point.
    float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

}  // namespace

Shape Circle(glm::vec2 center, float radius) {
    return Shape{[=](glm::vec2 p) { return glm::length(p - center) - radius; },
                 Bounds{center - glm::vec2(radius), center + glm::vec2(radius)}};
}

Shape Ellipse(glm::vec2 center, glm::vec2 radii) {
    // True distance to the nearest point of the ellipse, found by a few fixed-point steps on the
    // curve's evolute (robust for every point and every aspect ratio). Cheap scaled-circle
    // approximations overstate the depth near the ends of flat ellipses, which breaks the
    // painters' assumption that distance changes by at most one per pixel.
    float a = std::max(radii.x, 1e-4f), b = std::max(radii.y, 1e-4f);
    return Shape{[=](glm::vec2 p) {
                     glm::vec2 d = p - center;
                     // The ellipse is symmetric, so one quadrant answers for all four.
                     float px = std::abs(d.x), py = std::abs(d.y);
                     float tx = 0.70710678f, ty = 0.70710678f;
                     for (int i = 0; i < 4; ++i) {
                         float x = a * tx, y = b * ty;
                         // (ex, ey) is the centre of curvature at the current guess (x, y). The
                         // next guess lies from there towards the point, at the curve's local
                         // radius r. For a circle the centre is 0 and the first step already lands
                         // on the answer.
                         float ex = (a * a - b * b) * tx * tx * tx / a;
                         float ey = (b * b - a * a) * ty * ty * ty / b;
                         float rx = x - ex, ry = y - ey, qx = px - ex, qy = py - ey;
                         float r = std::hypot(rx, ry), q = std::max(std::hypot(qx, qy), 1e-9f);
                         tx = std::clamp((qx * r / q + ex) / a, 0.0f, 1.0f);
                         ty = std::clamp((qy * r / q + ey) / b, 0.0f, 1.0f);
                         float t = std::max(std::hypot(tx, ty), 1e-9f);
                         tx /= t, ty /= t;
                     }
                     float dist = std::hypot(px - a * tx, py - b * ty);
                     // The distance found above has no sign, so the ellipse equation decides which
                     // side the point is on.
                     bool inside = (px * px) / (a * a) + (py * py) / (b * b) < 1.0f;
                     return inside ? -dist : dist;
                 },
                 Bounds{center - radii, center + radii}};
}

Shape RoundedRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius) {
    // The radius cannot exceed half the shorter side: a half size of (20, 8) with radius 12 gets
    // 8, a pill shape.
    float r = std::min(cornerRadius, std::min(halfSize.x, halfSize.y));
    return Shape{[=](glm::vec2 p) {
                     // q is measured from the centre of the corner arc. The length term acts
                     // outside that inner box and the min term inside it, never both. With half
                     // size (10, 5) and r = 2, the centre has q = (-8, -3) and distance -3 - 2 =
                     // -5.
                     glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(r);
                     return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
                 },
                 Bounds{center - halfSize, center + halfSize}};
}

Shape Rect(glm::vec2 topLeft, glm::vec2 size) { return RoundedRect(topLeft + size * 0.5f, size * 0.5f, 0.0f); }

Shape Polygon(std::vector<glm::vec2> points) {
    // The bounds must be taken before the points are moved into the lambda.
    Bounds bounds = BoundsOf(points);
    return Shape{[pts = std::move(points)](glm::vec2 p) {
                     size_t n = pts.size();
                     float best = std::numeric_limits<float>::max();
                     bool inside = false;
                     // j trails i and starts at the last vertex, which includes the closing edge.
                     for (size_t i = 0, j = n - 1; i < n; j = i++) {
                         glm::vec2 a = pts[j], b = pts[i];
                         best = std::min(best, SegmentDistance(p, a, b));
                         // Counts the edges crossed to the right of p; an odd count means inside.
                         // The strict comparison on both ends counts a shared vertex once and
                         // skips horizontal edges, so the division never meets a zero.
                         if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x))
                             inside = !inside;
                     }
                     return inside ? -best : best;
                 },
                 bounds};
}

Shape RegularPolygon(glm::vec2 center, float radius, int sides, float rotationRadians) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < sides; ++i) {
        float a = rotationRadians + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        // With y pointing down, sine and negated cosine put the first vertex straight above the
        // centre when the rotation is 0.
        pts.push_back(center + radius * glm::vec2(std::sin(a), -std::cos(a)));
    }
    return Polygon(std::move(pts));
}

Shape Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float rotationRadians) {
    std::vector<glm::vec2> pts;
    // Even vertices are tips and odd ones notches: five points make ten vertices, 36 degrees
    // apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = rotationRadians + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        pts.push_back(center + r * glm::vec2(std::sin(a), -std::cos(a)));
    }
    return Polygon(std::move(pts));
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape{[=](glm::vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Bounds{glm::min(a, b) - glm::vec2(radius), glm::max(a, b) + glm::vec2(radius)}};
}

// The band is centred on the radius: radius 10 with thickness 4 covers 8 to 12.
Shape Ring(glm::vec2 center, float radius, float thickness) { return Outline(Circle(center, radius), thickness); }

Shape CurveStroke(glm::vec2 a, glm::vec2 control, glm::vec2 b, float radius, int segments) {
    std::vector<glm::vec2> pts;
    // Flattens a quadratic Bezier into straight pieces. It touches a and b but is only pulled
    // towards the control point. At least one segment is needed, since t divides by the count.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    Bounds bounds = BoundsOf(pts).Expanded(radius);
    return Shape{[pts = std::move(pts), radius](glm::vec2 p) {
                     float best = std::numeric_limits<float>::max();
                     for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
                     return best - radius;
                 },
                 bounds};
}

Shape Union(Shape a, Shape b) {
    Bounds bounds = Merge(a.bounds, b.bounds);
    // The smaller distance is negative wherever either shape is. Where the two overlap it can
    // understate the depth.
    return Shape{[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) { return std::min(a(p), b(p)); },
                 bounds};
}

Shape Union(std::vector<Shape> shapes) {
    // With nothing to join, every point is far outside; front() below needs at least one shape.
    if (shapes.empty()) return Shape{[](glm::vec2) { return 1e9f; }, Bounds{}};
    Bounds bounds = shapes.front().bounds;
    for (const Shape& s : shapes) bounds = Merge(bounds, s.bounds);
    return Shape{[all = std::move(shapes)](glm::vec2 p) {
                     float d = std::numeric_limits<float>::max();
                     for (const Shape& s : all) d = std::min(d, s.distance(p));
                     return d;
                 },
                 bounds};
}

Shape Intersect(Shape a, Shape b) {
    Bounds bounds = Overlap(a.bounds, b.bounds);
    return Shape{[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) { return std::max(a(p), b(p)); },
                 bounds};
}

Shape Subtract(Shape from, Shape cut) {
    Bounds bounds = from.bounds;
    // Negating the cut's distance swaps its inside and outside. Cutting only removes area, so the
    // first shape's bounds still hold.
    return Shape{[a = std::move(from.distance), b = std::move(cut.distance)](glm::vec2 p) { return std::max(a(p), -b(p)); },
                 bounds};
}

Shape Grow(Shape s, float by) {
    // A negative `by` shrinks the shape but keeps the old box, which still covers it.
    Bounds bounds = s.bounds.Expanded(std::max(by, 0.0f));
    return Shape{[d = std::move(s.distance), by](glm::vec2 p) { return d(p) - by; }, bounds};
}

Shape Outline(Shape s, float width) {
    Bounds bounds = s.bounds.Expanded(width * 0.5f);
    float half = width * 0.5f;
    // The absolute value makes both sides of the edge count alike, leaving a band with half the
    // width on each side.
    return Shape{[d = std::move(s.distance), half](glm::vec2 p) { return std::abs(d(p)) - half; }, bounds};
}

Shape Translate(Shape s, glm::vec2 offset) {
    Bounds bounds{s.bounds.min + offset, s.bounds.max + offset};
    // The point is moved back instead of the shape forward; Rotate and Scale invert their
    // transforms the same way.
    return Shape{[d = std::move(s.distance), offset](glm::vec2 p) { return d(p - offset); }, bounds};
}

Shape Rotate(Shape s, glm::vec2 pivot, float radians) {
    // All four corners are turned because any of them can become an extreme. The new box encloses
    // the turned box, so it can be looser than the shape.
    std::vector<glm::vec2> corners{s.bounds.min, s.bounds.max, {s.bounds.min.x, s.bounds.max.y}, {s.bounds.max.x, s.bounds.min.y}};
    for (glm::vec2& c : corners) c = pivot + RotateVec(c - pivot, radians);
    return Shape{[d = std::move(s.distance), pivot, radians](glm::vec2 p) { return d(pivot + RotateVec(p - pivot, -radians)); },
                 BoundsOf(corners)};
}

Shape Scale(Shape s, glm::vec2 pivot, float factor) {
    Bounds bounds{pivot + (s.bounds.min - pivot) * factor, pivot + (s.bounds.max - pivot) * factor};
    // Shrinking the point also shrinks the distance, so it is multiplied back; otherwise a shape
    // scaled by 2 would report half its true distances. The factor must be above 0, as a negative
    // one would swap inside and outside.
    return Shape{[d = std::move(s.distance), pivot, factor](glm::vec2 p) { return d(pivot + (p - pivot) / factor) * factor; },
                 bounds};
}

}  // namespace eng::assets
