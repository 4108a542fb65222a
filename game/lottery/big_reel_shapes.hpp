#pragma once
// The big reel's bodies as lists of pieces (game/machine/pieces.hpp), in the reel's frame: x to
// the right, y up, z toward the glass, the axis at the origin (see big_reel_layout.hpp).
#include "game/machine/pieces.hpp"

namespace game::big_reel_machine {

// Where sector k (0 .. SECTORS-1) begins, counter-clockwise from +x, in degrees. Its lifter
// stands at its start, its land follows, its cup closes it against the next sector's lifter; the
// ring turns counter-clockwise, so at the bottom a sector's land passes the ball before its
// lifter and its cup comes round only behind the next lifter.
float SectorStart(int sector);
// The middle of sector k's cup, degrees.
float CupAngle(int sector);

// The turning ring: lands, cups' walls and floors; its collider holds the lifters too, which are
// drawn apart in their own colour.
machine::Pieces RingPieces();
machine::Pieces LifterPieces();
// Cup k's trigger on its floor, and a panel in the pocket's colour on the plate behind it.
machine::Piece CupTrigger(int sector);
machine::Piece CupBadge(int sector);
// The static cradle at the bottom, in the machine's frame.
machine::Pieces CradlePieces();
// The static plate behind the ring (not drawn: the reel's face turns just behind it) and the
// glass in front.
machine::Piece BackPlate();
machine::Piece FrontGlass();
// The reel's face, drawn behind the plate so the turn is seen.
machine::Piece ReelFace();

}  // namespace game::big_reel_machine
