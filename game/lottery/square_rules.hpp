#pragma once
// The square board's rules, apart from any scene: which touch lights a panel, to which layer, what
// it pays, when the two-ball chance is over and what the square jackpot comes to.
//
// A panel lights once per layer. Until all 64 are lit, a lit panel stays as it is; every full
// round of the square opens the next layer for every panel (the layer a panel may reach is always
// one above the number of complete rounds), so each panel climbs one layer per round.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"

namespace game::square {

inline constexpr int PANEL_COUNT = 64;
inline constexpr int CHANCE_BALLS = 2;    // phase 1
inline constexpr int JACKPOT_BALLS = 10;  // phase 2, after the square is complete
inline constexpr int BALL_COUNT = CHANCE_BALLS + JACKPOT_BALLS;

inline constexpr int32_t FIRST_LIGHT_COINS = 3;  // a dark panel lit in phase 1
inline constexpr int32_t RELIGHT_COINS = 10;     // any later layer
inline constexpr int32_t BALL_OUT_COINS = 100;   // a ball leaving the board during the jackpot

// Where every ball is released, and the height below which it has left the board.
inline constexpr eng::vec3 SPAWN_POINT{8.595f, 7.94f, -12.31f};
inline constexpr float EXIT_HEIGHT = 4.0f;

// Panel colours by layer: dark blue, then red on every odd layer and yellow on every even one.
inline constexpr eng::vec4 DARK{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr eng::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr eng::vec4 YELLOW{1.0f, 0.9215686f, 0.0156863f, 1.0f};
eng::vec4 PanelColor(int32_t layer);

// What one touch of a panel did.
struct PanelLight {
    bool lit = false;   // false: the touch changed nothing, pays nothing and plays no sound
    int32_t layer = 0;  // the panel's layer after the touch
    int32_t coins = 0;
};

class SquareBoard {
public:
    // Every panel dark, no lighting counted.
    void Reset();
    // A lottery ball touched `panel` (0..63; any other index does nothing).
    PanelLight Touch(int panel);

    int32_t Layer(int panel) const;
    // Lightings of the running lottery over all panels (the game's `hitCounter`).
    int32_t HitCounter() const { return hitCounter_; }
    // All 64 panels lit at least once.
    bool Complete() const { return hitCounter_ >= PANEL_COUNT; }

private:
    std::array<int32_t, PANEL_COUNT> layer_{};
    int32_t hitCounter_ = 0;
};

// Phase 1 goes on while at most one of its balls has left and the square is not yet complete.
// Completion is checked after the exits of the same step, so a square finished in the step the
// second ball leaves still wins.
bool ChanceGoesOn(int32_t finishedBalls, int32_t hitCounter);

// The square jackpot: 100 per ball that left during the jackpot phase plus 10 per lighting after
// the square was completed (every lighting past the 64th).
int32_t Jackpot(int32_t totalJP, int32_t hitCounter);

// What the ticker shows when the chance ends without the square: the 3 coins of every lit panel,
// as a win amount. Nothing when no panel was lit: a post of 0 would be message 0, not "0 coins".
std::optional<int32_t> ChanceEndPost(int32_t hitCounter);

}  // namespace game::square
