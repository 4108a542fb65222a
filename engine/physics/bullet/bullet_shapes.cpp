/*
 * Turns engine Shape descriptions into Bullet collision shapes and keeps them for reuse. Get looks
 * a shape up by address and, on a miss, has Build fill a new entry; a compound calls back into Get
 * for its children, so a child shared by several compounds is built once. The cache owns the
 * Bullet shapes and hands out plain pointers. A shape with no usable geometry, such as a hull
 * without points, gives null.
 */
#include "engine/physics/bullet/bullet_shapes.hpp"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/bullet_convert.hpp"

namespace eng::phys::bt {

namespace {

// Bullet's default convex margin; small shapes get a fraction of their smallest half-size instead, so
// the rounding never eats a thin shape.
constexpr float kDefaultMargin = 0.04f;

// The default applies from a half-size of 0.2 up: 0.5 gives 0.04, while 0.05 gives 0.01.
float MarginFor(float smallestHalfExtent) { return std::min(kDefaultMargin, 0.2f * smallestHalfExtent); }

// A triangle mesh interface that owns copies of its vertices and indices.
class OwnedMesh : public btTriangleIndexVertexArray {
public:
    // The base class stores raw pointers into the two vectors, so they are filled before data() is
    // taken and must not be resized later. A copy of this object would still point at the
    // original's buffers.
    OwnedMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
        vertices_.reserve(vertices.size() * 3);
        for (const glm::vec3& v : vertices) {
            vertices_.push_back(v.x);
            vertices_.push_back(v.y);
            vertices_.push_back(v.z);
        }
        indices_.assign(indices.begin(), indices.end());
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices_.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        addIndexedMesh(part, PHY_INTEGER);
    }

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace

ShapeCache::ShapeCache() = default;

ShapeCache::~ShapeCache() {
    // Compounds point at their children's Bullet shapes: destroy compounds first.
    for (auto& [key, entry] : entries_) {
        if (entry.source && entry.source->kind == Shape::Kind::Compound) entry.shape.reset();
    }
    entries_.clear();
}

float ShapeCache::CylinderMargin(float radius, float halfHeight) {
    return MarginFor(std::min(radius, halfHeight));
}

btCollisionShape* ShapeCache::Get(const ShapePtr& shape) {
    if (!shape) return nullptr;
    auto it = entries_.find(shape.get());
    if (it != entries_.end()) return it->second.shape.get();
    Entry entry;
    // The entry holds on to the Shape so that its address, which is the key, cannot be reused by
    // another Shape while the entry exists.
    entry.source = shape;
    // Building a compound inserts its children into entries_, so the new entry stays a local until
    // it is finished.
    Build(*shape, entry);
    btCollisionShape* result = entry.shape.get();
    // A null result is not stored, so the next Get for that shape tries Build again.
    if (result) entries_.emplace(shape.get(), std::move(entry));
    return result;
}

btCollisionShape* ShapeCache::Build(const Shape& shape, Entry& entry) {
    switch (shape.kind) {
        case Shape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
            const glm::vec3 h = shape.halfExtents;
            box->setMargin(MarginFor(std::min(h.x, std::min(h.y, h.z))));
            entry.shape = std::move(box);
            break;
        }
        case Shape::Kind::Sphere:
            // Bullet treats a sphere's whole radius as its margin, so none is set.
            entry.shape = std::make_unique<btSphereShape>(shape.radius);
            break;
        case Shape::Kind::Cylinder: {
            // Set the margin before the size so Bullet keeps the nominal size (it shrinks the implicit
            // dimensions by the margin when the margin changes).
            auto cyl = std::make_unique<btCylinderShape>(btVector3(shape.radius, shape.halfHeight, shape.radius));
            const btVector3 full = cyl->getHalfExtentsWithMargin();
            cyl->setMargin(CylinderMargin(shape.radius, shape.halfHeight));
            // Implicit size plus margin gives the nominal size: radius 0.1 and half-height 0.05
            // get a margin of 0.01 and implicit sizes of 0.09 and 0.04.
            cyl->setImplicitShapeDimensions(full - btVector3(cyl->getMargin(), cyl->getMargin(), cyl->getMargin()));
            entry.shape = std::move(cyl);
            break;
        }
        case Shape::Kind::ConvexHull: {
            if (shape.points.empty()) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& p : shape.points) hull->addPoint(ToBt(p), false);
            // A hull's margin grows it outwards: keep the growth small.
            hull->setMargin(0.01f);
            // addPoint was told not to update the bounds, so they are computed once here, after
            // the margin they include is set.
            hull->recalcLocalAabb();
            entry.shape = std::move(hull);
            break;
        }
        case Shape::Kind::Compound: {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shape.children.size()));
            for (const Shape::Child& child : shape.children) {
                btCollisionShape* sub = Get(child.shape);
                if (sub) compound->addChildShape(ToBt(child.position, child.rotation), sub);
            }
            // Children that could not be built are left out, and a compound with none left counts
            // as unbuildable itself.
            if (compound->getNumChildShapes() == 0) return nullptr;
            entry.shape = std::move(compound);
            break;
        }
        case Shape::Kind::TriangleMesh: {
            if (shape.indices.size() < 3 || shape.points.empty()) return nullptr;
            // The BVH shape keeps a pointer to this mesh rather than a copy, so the entry holds
            // both and the mesh must live as long as the shape.
            entry.mesh = std::make_unique<OwnedMesh>(shape.points, shape.indices);
            entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.mesh.get(), true);
            break;
        }
    }
    return entry.shape.get();
}

}  // namespace eng::phys::bt
