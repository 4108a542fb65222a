#pragma once
// The bingo chance machine's bodies as lists of pieces (game/machine/pieces.hpp). Positions are in
// the frame of the part that carries the list (see bingo_machine_layout.hpp).
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_frame.hpp"
#include "game/machine/pieces.hpp"

namespace game::bingo_machine {

using machine::CompoundOf;
using machine::MeshOf;
using machine::Piece;
using machine::Pieces;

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
