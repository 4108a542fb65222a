#pragma once
// A smart ball table as its designer writes it: a small text file of one statement per line,
// read by ParseTable. Every table shares the frame of table_frame.hpp (board, launcher, return
// tray, gutter); a file says what lies on the field between the entry line and the gutter.
//
//   # a comment; blank lines are ignored
//   title   Beginner's Garden            the name shown for the table
//   about   wide pockets, few nails      one line on its character
//   target  0.95                         designed return per ball (coins back per coin spent)
//   bounce  0.35                         upper bound of a launched ball's bounciness
//   angle   0.25                         the launcher's starting sweep phase
//   colors  board 2E7D32 wall FFF3B0 nail FFD54F accent FF7043 sky 0E2A12
//   nail    X Z [R]                      one nail (a post of radius R, 0.15 by default)
//   row     Z X0 X1 STEP [R]             nails from X0 to X1 (inclusive) every STEP
//   wall    X0 Z0 X1 Z1 [T]              a guide rail between two points, T thick (0.3)
//   gate    NAME on POCKET               a hanging flap that shuts POCKET's mouth, shut at the
//                                        start (the pocket's mouth then slopes up to the right,
//                                        so a ball meeting the shut flap rolls off its low end)
//   pocket  NAME KIND X Z W [D] [gates G1 G2 ...]
//                                        a cup whose mouth of width W faces up the table at
//                                        (X, Z), D deep (2.2); KIND by its name (WIN_5,
//                                        OPEN_FEVER_LIMIT ...); the gates it opens and closes
//   lamp    X Z R RRGGBB                 a coloured disc painted on the board
//
// Numbers are in table units (a ball is 1 across); x runs across the table (-11.5 to 11.5), z up
// it, from the gutter at about -3 to the entry line at 37.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/smartball/pocket_type.hpp"

namespace game::smartball {

// A table file that cannot be read as written; the message names the file and the line.
class TableFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TableNail {
    float x = 0.0f, z = 0.0f, radius = 0.15f;
};

struct TableWall {
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f, thickness = 0.3f;
};

struct TableGate {
    std::string name;
    std::string pocket;  // whose mouth it shuts
};

struct TablePocket {
    std::string name;
    POCKET_TYPE kind = POCKET_TYPE::NONE;
    float x = 0.0f, z = 0.0f, width = 2.0f, depth = 2.2f;
    std::vector<std::string> gates;  // those this pocket opens and closes
    std::string shutBy;              // the gate on its own mouth, if any
};

struct TableLamp {
    float x = 0.0f, z = 0.0f, radius = 0.5f;
    int color = 0xFFFFFF;
};

struct TableColors {
    int board = 0x203A5C;
    int wall = 0xE8E8F0;
    int nail = 0xFFD54F;
    int accent = 0xFF4FA3;
    int sky = 0x10131F;
};

struct SmartBallTable {
    std::string source;  // the file's name, for messages
    std::string title;
    std::string about;
    float targetReturn = 0.0f;
    float boundMax = 0.35f;
    float startAngle = 0.0f;
    TableColors colors;
    std::vector<TableNail> nails;
    std::vector<TableWall> walls;
    std::vector<TableGate> gates;
    std::vector<TablePocket> pockets;
    std::vector<TableLamp> lamps;
};

// Reads a table; throws TableFileError naming `source` and the line for anything it does not
// understand, a number out of the field, a repeated name or a gate no pocket can find.
SmartBallTable ParseTable(const std::string& text, const std::string& source);

// How far the right corner of a gated pocket's mouth stands above its left corner.
float GatedMouthRise(float width);

}  // namespace game::smartball
