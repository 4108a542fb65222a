#pragma once
// A body written as a list of boxes, cylinders and slabs, each list giving both the compound
// collider and the mesh drawn for it, so that what is seen is what the ball touches. Positions are
// in the frame of the part that carries the list.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_frame.hpp"

namespace game::machine {

struct Piece {
    enum class Kind { Box, Cylinder, Slab };  // a cylinder's axis is its local y
    Kind kind = Kind::Box;
    eng::vec3 size{1.0f};  // box: full extents; cylinder: x radius, y full height
    eng::vec3 position{0.0f};
    eng::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Slab: a convex block between a bottom at local y 0 and a top face through these four
    // corners (counter-clockwise seen from above), each straight above its bottom corner.
    std::vector<eng::vec3> top;
};
using Pieces = std::vector<Piece>;

inline Piece BoxPiece(eng::vec3 size, eng::vec3 position, eng::quat rotation = eng::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return Piece{Piece::Kind::Box, size, position, rotation, {}};
}
inline Piece CylinderPiece(float radius, float height, eng::vec3 position,
                           eng::quat rotation = eng::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return Piece{Piece::Kind::Cylinder, eng::vec3(radius, height, radius), position, rotation, {}};
}

eng::phys::ShapePtr CompoundOf(const Pieces& pieces);
eng::render::MeshData MeshOf(const Pieces& pieces);

}  // namespace game::machine
