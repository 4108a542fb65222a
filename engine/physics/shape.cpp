/*
 * Builds the shared shape descriptions that bodies refer to. Each factory fills a fresh Shape,
 * sets its kind and the fields that kind uses, and returns it as a pointer to const; the remaining
 * fields keep their defaults, so readers must look at kind first. Arguments are stored as given,
 * without validation.
 */
#include "engine/physics/physics_world.hpp"

#include <utility>

namespace eng::phys {

ShapePtr Shape::MakeBox(glm::vec3 halfExtents) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Box;
    s->halfExtents = halfExtents;
    return s;
}

ShapePtr Shape::MakeSphere(float radius) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Sphere;
    s->radius = radius;
    return s;
}

ShapePtr Shape::MakeCylinder(float radius, float halfHeight) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Cylinder;
    s->radius = radius;
    s->halfHeight = halfHeight;
    return s;
}

ShapePtr Shape::MakeConvexHull(std::vector<glm::vec3> points) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::ConvexHull;
    s->points = std::move(points);
    return s;
}

ShapePtr Shape::MakeCompound(std::vector<Child> children) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Compound;
    s->children = std::move(children);
    return s;
}

ShapePtr Shape::MakeTriangleMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::TriangleMesh;
    // Mesh vertices share the points field with convex hulls; only kind and the indices tell them
    // apart.
    s->points = std::move(vertices);
    s->indices = std::move(indices);
    return s;
}

}  // namespace eng::phys
