#include "engine/render/mesh_gen.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using eng::render::MeshData;
namespace mesh = eng::render::mesh;

constexpr float kPi = 3.14159265f;

// Vertices are split at creases and seams, so closedness is judged on welded positions.
using Key = std::tuple<long, long, long>;
Key Weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must be matched by its reverse exactly as often: watertight and consistently wound.
int UnmatchedEdges(const MeshData& m) {
    std::map<Key, int> ids;
    auto id = [&](uint32_t v) { return ids.emplace(Weld(m.vertices[v].position), static_cast<int>(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        int c[3] = {id(m.indices[t]), id(m.indices[t + 1]), id(m.indices[t + 2])};
        for (int e = 0; e < 3; ++e) ++edges[{c[e], c[(e + 1) % 3]}];
    }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != count) ++unmatched;
    }
    return unmatched;
}

// Divergence theorem: positive and equal to the enclosed volume when wound outwards.
double SignedVolume(const MeshData& m) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        glm::dvec3 a(m.vertices[m.indices[t]].position), b(m.vertices[m.indices[t + 1]].position),
            c(m.vertices[m.indices[t + 2]].position);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// A coin's volume worked out by hand: the disc, less the recessed faces inside the rims and the
// bevels, plus the two stars (whose feet are sunk a quarter of their height into the face).
double CoinVolume(const mesh::CoinShape& s) {
    const double inner = s.radius - s.rimWidth;
    const double bevel = std::min(s.rimWidth * 0.4, s.thickness * 0.25);
    const double polygon = s.segments * std::sin(2 * kPi / s.segments) / (2 * kPi);
    const double starArea = 10 * 0.5 * (inner * 0.72) * (inner * 0.3) * std::sin(kPi / 5);
    return polygon * (kPi * s.radius * s.radius * s.thickness - 2 * kPi * inner * inner * s.rimHeight -
                      2 * 2 * kPi * s.radius * 0.5 * bevel * bevel) +
           2 * starArea * s.embossHeight * 1.25;
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    double volume;
    double tolerance;  // relative
};

TEST(MeshGen, ClosedShapesAreWatertightOutwardAndHoldTheirVolume) {
    const float n = 48;
    const double polygonArea = 0.5 * n * std::sin(2 * kPi / n);  // unit circle as an n-gon
    const ShapeCase cases[] = {
        {"box", [] { return mesh::Box({2, 3, 4}); }, 24.0, 1e-6},
        {"cylinder", [&] { return mesh::Cylinder(1.0f, 2.0f, static_cast<int>(n)); }, polygonArea * 2.0, 1e-4},
        {"sphere", [] { return mesh::Sphere(1.0f, 48, 32); }, 4.0 / 3.0 * kPi, 0.02},
        // Inner box, slabs on its faces, quarter cylinders on its edges, eighth spheres at its corners.
        {"rounded box", [] { return mesh::RoundedBox({2, 2, 2}, 0.5f, 12); },
         1.0 + 2 * 0.5 * 3.0 + kPi * 0.25 * 3.0 + 4.0 / 3.0 * kPi * 0.125, 0.01},
        {"coin", [] { return mesh::Coin({}); }, CoinVolume(mesh::CoinShape{}), 0.03},
        {"rounded box with radius larger than it allows", [] { return mesh::RoundedBox({1, 1, 1}, 5.0f, 8); },
         4.0 / 3.0 * kPi * 0.125, 0.03},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m = c.make();
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        EXPECT_EQ(UnmatchedEdges(m), 0);
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        }
        // Each triangle faces the way its normals say (what lighting and culling rely on).
        int against = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &d = m.vertices[m.indices[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++against;
        }
        EXPECT_EQ(against, 0);
    }
}

TEST(MeshGen, CoinHasItsRimAndEmbossedStarWithinItsSize) {
    mesh::CoinShape shape;
    MeshData coin = mesh::Coin(shape);
    float maxRadius = 0, maxY = -1, minY = 1;
    int starTops = 0, faceLevel = 0;
    const float face = shape.thickness / 2 - shape.rimHeight;
    for (const auto& v : coin.vertices) {
        maxRadius = std::max(maxRadius, glm::length(glm::vec2(v.position.x, v.position.z)));
        maxY = std::max(maxY, v.position.y);
        minY = std::min(minY, v.position.y);
        if (std::abs(v.position.y - (face + shape.embossHeight)) < 1e-5f && v.normal.y > 0.99f) ++starTops;
        if (std::abs(v.position.y - face) < 1e-5f && v.normal.y > 0.99f) ++faceLevel;
    }
    EXPECT_NEAR(maxRadius, shape.radius, 1e-5f);
    EXPECT_NEAR(maxY, shape.thickness / 2, 1e-5f);
    EXPECT_NEAR(minY, -shape.thickness / 2, 1e-5f);
    EXPECT_GT(starTops, 0);   // the star stands proud of the face...
    EXPECT_GT(faceLevel, 0);  // ...which sits below the rim
    EXPECT_LT(shape.embossHeight, shape.rimHeight);  // so coins stack on their rims
}

TEST(MeshGen, FlatShapesFaceTheirNormalWithCounterClockwiseWinding) {
    struct Flat {
        const char* name;
        MeshData mesh;
        glm::vec3 normal;
    } flats[] = {{"plane", mesh::Plane({2, 3}), {0, 1, 0}}, {"quad", mesh::Quad({2, 3}), {0, 0, 1}}};
    for (const Flat& f : flats) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(f.mesh.indices.size(), 6u);
        double area = 0;
        for (size_t t = 0; t < 6; t += 3) {
            glm::vec3 a = f.mesh.vertices[f.mesh.indices[t]].position, b = f.mesh.vertices[f.mesh.indices[t + 1]].position,
                      c = f.mesh.vertices[f.mesh.indices[t + 2]].position;
            area += glm::dot(glm::cross(b - a, c - a), f.normal) * 0.5;
        }
        EXPECT_NEAR(area, 6.0, 1e-5);  // positive: counter-clockwise seen from the front
        for (const auto& v : f.mesh.vertices) EXPECT_EQ(v.normal, f.normal);
    }
}

}  // namespace
