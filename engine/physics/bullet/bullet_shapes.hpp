#pragma once
// Turns the engine's immutable shapes into Bullet shapes, once per shape: a thousand coins that share
// one Shape share one btCollisionShape. The cache keeps the engine shape alive with its Bullet twin, so
// a pointer key can never be reused by a different shape while the world lives.
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.hpp"

class btCollisionShape;
class btStridingMeshInterface;

namespace eng::phys::bt {

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The Bullet shape for `shape`, built on first use. Null if the shape is unusable (no points...).
    btCollisionShape* Get(const ShapePtr& shape);

    // Bullet margins used for convex shapes: shapes keep their nominal size, edges are rounded by it.
    static float CylinderMargin(float radius, float halfHeight);

private:
    struct Entry {
        ShapePtr source;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btStridingMeshInterface> mesh;  // triangle meshes only
    };
    btCollisionShape* Build(const Shape& shape, Entry& entry);

    std::map<const Shape*, Entry> entries_;
};

}  // namespace eng::phys::bt
