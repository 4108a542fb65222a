/*
 * Turns one list of pieces into a compound collider and a merged mesh that match each other. Both
 * walks place a piece by the same position and rotation, and a slab's hull and its drawn faces
 * come from the same eight corners. A new kind or a changed dimension therefore has to be handled
 * in both.
 */
#include "game/machine/pieces.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_gen.hpp"

namespace game::machine {

namespace {

using eng::vec3;

// Corners 0 to 3 are the top and corner k + 4 lies under corner k at y 0. SlabMesh indexes by this
// order and needs `top` to hold exactly four corners.
std::vector<vec3> SlabCorners(const Piece& p) {
    std::vector<vec3> corners = p.top;
    for (const vec3& t : p.top) corners.push_back(vec3(t.x, 0.0f, t.z));
    return corners;
}

// The slab's faces: top, bottom and four sides, flat-shaded.
eng::render::MeshData SlabMesh(const Piece& p) {
    eng::render::MeshData mesh;
    const std::vector<vec3> c = SlabCorners(p);
    // Every face gets four vertices of its own, so neighbouring faces do not share a normal. The
    // normal comes from the first three corners, which must run counter-clockwise seen from
    // outside.
    auto face = [&mesh](vec3 a, vec3 b, vec3 d, vec3 e) {
        const vec3 n = glm::normalize(glm::cross(b - a, d - a));
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        const vec3 quad[4] = {a, b, d, e};
        const eng::vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        for (int k = 0; k < 4; ++k) mesh.vertices.push_back({quad[k], n, uv[k]});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    };
    face(c[0], c[1], c[2], c[3]);  // top, counter-clockwise from above
    face(c[7], c[6], c[5], c[4]);  // bottom
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        // At k = 3, n wraps to 0 and the side is 7, 4, 0, 3: along the bottom edge, then back
        // along the top.
        face(c[static_cast<size_t>(k + 4)], c[static_cast<size_t>(n + 4)], c[static_cast<size_t>(n)], c[static_cast<size_t>(k)]);
    }
    return mesh;
}

}  // namespace

eng::phys::ShapePtr CompoundOf(const Pieces& pieces) {
    std::vector<eng::phys::Shape::Child> children;
    children.reserve(pieces.size());
    for (const Piece& p : pieces) {
        eng::phys::ShapePtr shape;
        switch (p.kind) {
            // Shapes take half sizes where the mesh makers take full ones: a box 2 wide passes 1
            // here and 2 in MeshOf.
            case Piece::Kind::Box: shape = eng::phys::Shape::MakeBox(p.size * 0.5f); break;
            case Piece::Kind::Cylinder: shape = eng::phys::Shape::MakeCylinder(p.size.x, p.size.y * 0.5f); break;
            case Piece::Kind::Slab: shape = eng::phys::Shape::MakeConvexHull(SlabCorners(p)); break;
        }
        children.push_back({shape, p.position, p.rotation});
    }
    return eng::phys::Shape::MakeCompound(std::move(children));
}

eng::render::MeshData MeshOf(const Pieces& pieces) {
    eng::render::MeshData mesh;
    for (const Piece& p : pieces) {
        const eng::render::MeshData part = p.kind == Piece::Kind::Box        ? eng::render::mesh::Box(p.size)
                                           : p.kind == Piece::Kind::Cylinder ? eng::render::mesh::Cylinder(p.size.x, p.size.y, 48)
                                                                             : SlabMesh(p);
        // Taken before this piece's vertices are appended: after a lone slab of 24 vertices, the
        // next piece's index 0 becomes 24.
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (eng::render::Vertex v : part.vertices) {
            v.position = p.position + p.rotation * v.position;
            v.normal = p.rotation * v.normal;
            mesh.vertices.push_back(v);
        }
        for (uint32_t i : part.indices) mesh.indices.push_back(base + i);
    }
    return mesh;
}

}  // namespace game::machine
