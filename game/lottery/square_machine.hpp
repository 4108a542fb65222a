#pragma once
// The square jackpot-chance machine as a description: the rocking board with its 8 x 8 panels,
// the feed ramp from the release point, the drain in the board's front wall, the catch tray
// below it, the ball and the on-screen counters.
//
// Design targets, measured by the square lab:
// - a ball wanders over the board for a few to tens of seconds, lighting a few dozen panels, and
//   always leaves through the drain (never over a wall, never stuck);
// - two balls complete the square in about one lottery in 10 to 25 (the square jackpot is rare
//   but real); many chances end with 50 to 63 panels lit, so the last dark panels are the tension;
// - the table waits for the square no longer than it must: half the lotteries are over within
//   half a minute. Lighter balls (less drag) cover the board faster; a steeper rest tilt, a wider
//   drain nearer the middle of the front wall take them out sooner; and a lottery that has run
//   90 s drops the front gate (see SQUARE_GATE_OPEN_SECONDS), so none lasts two minutes. 900 lotteries, seeds
//   1 to 3: 4.3% completed, medians 24 to 37 s, 90% within 64 s, the longest 100 s, the gate
//   dropped in 14.
// The board sits where the square camera pose looks (about 9.5 units in front of it, well within
// the 15 units of tap to push) and the balls come in from the release point above its back edge.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/machine/machine_desc.hpp"

namespace game {

struct SquareLayout {
    // The pivot of the board (the centre of its surface) and its rest tilt toward the player;
    // the board's own rocking adds up to 5 degrees either way.
    eng::vec3 pivot{6.91f, 5.2f, -7.2f};
    float restTiltDegrees = 2.6f;

    float panelSize = 0.8f;        // 8 panels a side
    float tileGap = 0.05f;         // dark line between tiles, drawn only
    float panelTriggerHeight = 0.12f;  // above the surface: how close a ball must come
    float wallHeight = 0.7f;
    float wallThickness = 0.15f;
    float lidHeight = 1.25f;       // glass over the board: no ball jumps a wall
    // The drain in the front wall: its width and where its centre is along x (board frame).
    float drainWidth = 1.7f;
    float drainCenterX = -1.2f;  // on the far side from the feed: no ball runs straight through
    // Round posts standing on the board at grid corners (board frame, x and z), scattering the
    // balls so their paths do not repeat.
    std::vector<eng::vec2> posts;
    float postRadius = 0.1f;

    float ballRadius = 0.25f;
    float ballDrag = 0.15f;
    float boardFriction = 0.3f;
    float wallBounciness = 0.4f;
};

// The layout the game plays.
SquareLayout DefaultSquareLayout();

// Part names other code looks for.
inline constexpr const char* SQUARE_MANAGER_PART = "SquareManager";
inline constexpr const char* SQUARE_BOARD_PART = "SquareBoard";
inline constexpr const char* SQUARE_GATE_PART = "SquareFrontGate";  // the front wall, see below
inline constexpr const char* SQUARE_GATE_KEEPER_PART = "SquareGateKeeper";  // its TimedRelease
inline constexpr const char* SQUARE_BALL_PART = "SquareBall";
inline constexpr const char* SQUARE_DISPLAY_PART = "SquareDisplay";
std::string SquarePanelPart(int index);

// The bound on a square lottery. The board lets every ball reach the drain, but a ball can wander
// it for a long while, and a square jackpot adds ten more balls; a table frozen for minutes is no
// fun. So the drained board has a gate: the front wall on both sides of the drain is a body of its
// own, and once a lottery has run this long it drops away (timed_release.hpp). The whole front
// edge is then the exit, and the balls still on the board (the ten of a jackpot too, if the
// square was completed late) roll off it within seconds. It stands again once the lottery is
// over. The lab sees it act in about one lottery in 60 (14 of 900); none of them ran past 101 s.
inline constexpr double SQUARE_GATE_OPEN_SECONDS = 90.0;

machine::MachineDesc SquareMachine(const SquareLayout& layout = DefaultSquareLayout());

}  // namespace game
