/*
 * Checks the signed distance of shapes, negative inside and positive outside, at points chosen on
 * both sides of the edge. A table covers the basic shapes and the operations that combine or move
 * them, and inside points must also lie within the shape's bounds, since code that visits only the
 * bounds would otherwise cut the shape off. A second test compares a few distances with values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/assets/shape.hpp"

namespace eng::assets {
namespace {

// Points must lie clear of the edge: a distance of exactly 0 fails both the inside and the outside
// check.
struct ShapeCase {
    const char* name;
    Shape shape;
    std::vector<glm::vec2> inside;
    std::vector<glm::vec2> outside;
};

TEST(Shape, SignsAndBoundsOfEveryKind) {
    // Some points worth tracing: the ring of width 2 spans radii 9 to 11, so 10.5 is inside and 12
    // outside. The curve's control point (5, 10) is not on it; halfway along, the curve passes 0.5
    // * 10 = 5, at (5, 5). The triangle is listed in both windings because point order must not
    // flip the sign.
    std::vector<ShapeCase> cases{
        {"circle", Circle({10, 10}, 5), {{10, 10}, {14, 10}}, {{16, 10}, {10, 3}}},
        {"ellipse", Ellipse({0, 0}, {20, 5}), {{18, 0}, {0, 4}}, {{0, 6}, {19, 4}}},
        {"rounded rect", RoundedRect({0, 0}, {10, 5}, 3), {{9, 0}, {0, 4.5f}}, {{9.8f, 4.8f}, {11, 0}}},
        {"polygon cw", Polygon({{0, 0}, {10, 0}, {0, 10}}), {{2, 2}}, {{8, 8}, {-1, 5}}},
        {"polygon ccw", Polygon({{0, 0}, {0, 10}, {10, 0}}), {{2, 2}}, {{8, 8}}},
        {"star", Star({0, 0}, 10, 4, 5), {{0, -9}, {0, 0}}, {{0, 9}, {0, -11}}},
        {"capsule", Capsule({0, 0}, {10, 0}, 2), {{5, 1.5f}, {11.5f, 0}}, {{5, 2.5f}, {13, 0}}},
        {"ring", Ring({0, 0}, 10, 2), {{10.5f, 0}}, {{0, 0}, {12, 0}}},
        {"subtract", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 5)), {{7, 0}}, {{0, 0}, {11, 0}}},
        {"intersect", Intersect(Circle({0, 0}, 10), Circle({10, 0}, 10)), {{5, 0}}, {{-5, 0}, {15, 0}}},
        {"rotate", Rotate(Rect({-10, -1}, {20, 2}), {0, 0}, 1.5707963f), {{0, 9}}, {{9, 0}}},
        {"scale", Scale(Circle({0, 0}, 4), {0, 0}, 2.0f), {{7.5f, 0}}, {{8.5f, 0}}},
        {"grow", Grow(Circle({0, 0}, 4), 2.0f), {{5.5f, 0}}, {{6.5f, 0}}},
        {"translate", Translate(Circle({0, 0}, 1), {5, 5}), {{5, 5}}, {{0, 0}}},
        {"curve", CurveStroke({0, 0}, {5, 10}, {10, 0}, 1.0f), {{5, 5}}, {{5, 0}}},
    };
    for (const ShapeCase& c : cases) {
        for (glm::vec2 p : c.inside) {
            EXPECT_LT(c.shape(p), 0.0f) << c.name << " at " << p.x << "," << p.y;
            EXPECT_TRUE(p.x >= c.shape.bounds.min.x && p.x <= c.shape.bounds.max.x && p.y >= c.shape.bounds.min.y &&
                        p.y <= c.shape.bounds.max.y)
                << c.name << " bounds miss an inside point";
        }
        for (glm::vec2 p : c.outside) EXPECT_GT(c.shape(p), 0.0f) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Shape, DistanceIsInPixelsForExactShapes) {
    EXPECT_NEAR(3.0f, Circle({0, 0}, 5)({8, 0}), 1e-4f);
    // The nearest side is at y = 5, 2 pixels from y = 3, and inside distances are negative.
    EXPECT_NEAR(-2.0f, RoundedRect({0, 0}, {10, 5}, 0)({0, 3}), 1e-4f);
    EXPECT_NEAR(1.0f, Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}})({11, 5}), 1e-4f);
    // The ellipse's distance is approximate but must be close near its edge, where antialiasing
    // reads it.
    EXPECT_NEAR(1.0f, Ellipse({0, 0}, {40, 4})({0, 5}), 0.05f);
    EXPECT_NEAR(1.0f, Ellipse({0, 0}, {40, 4})({41, 0}), 0.05f);
}

}  // namespace
}  // namespace eng::assets
