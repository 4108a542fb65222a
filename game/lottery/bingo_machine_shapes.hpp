#pragma once
// The bingo chance machine's bodies as lists of boxes and cylinders, each list giving both the
// compound collider and the mesh drawn for it, so that what is seen is what the ball touches.
// Positions are in the frame of the part that carries the list (see bingo_machine_layout.hpp).
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_frame.hpp"

namespace game::bingo_machine {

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

eng::phys::ShapePtr CompoundOf(const Pieces& pieces);
eng::render::MeshData MeshOf(const Pieces& pieces);

// A turn about y that points local +x at the angle `degrees`, measured from +x toward +z (the
// angle of the point (cos a, 0, sin a)).
eng::quat Facing(float degrees);
// The angle of pocket 1..8's centre in the wheel's frame; the dividers lie halfway between.
float PocketAngle(int pocket);

// The turning wheel: floor, hub, lips (its collider and main look) and dividers with their rods.
Pieces WheelPieces();
Pieces DividerPieces();  // also in WheelPieces; drawn apart in their own colour
// The static bowl round the wheel: apron, outer wall and base.
Pieces BowlPieces();
// The feed chute, in world coordinates, from under the spawn point to the track.
Pieces ChutePieces();
// Where the chute's line touches the track circle, in world coordinates (at the chute floor).
eng::vec3 ChuteEnd();

// One pocket's trigger, in the wheel's frame.
Piece PocketTrigger(int pocket);
// Where a pocket's face lies on the hub and how it is turned (flat, read from outside the wheel).
eng::vec3 FacePosition(int pocket);
eng::quat FaceRotation(int pocket);

}  // namespace game::bingo_machine
