/*
 * Keeps a layer for each panel and one running count of lightings, from which the open round, the
 * end of the chance and the payouts are worked out.
 */
#include "game/lottery/square_rules.hpp"

namespace game::square {

eng::vec4 PanelColor(int32_t layer) {
    if (layer <= 0) return DARK;
    return layer % 2 == 1 ? RED : YELLOW;
}

void SquareBoard::Reset() {
    layer_.fill(0);
    hitCounter_ = 0;
}

PanelLight SquareBoard::Touch(int panel) {
    PanelLight result;
    if (panel < 0 || panel >= PANEL_COUNT) return result;
    int32_t& layer = layer_[static_cast<size_t>(panel)];
    result.layer = layer;
    if (layer == 0) {
        result.coins = FIRST_LIGHT_COINS;
    } else if (layer == hitCounter_ / PANEL_COUNT) {
        // At 64 to 127 lightings the quotient is 1, so a panel on layer 1 may climb to 2, and one
        // already on 2 must wait for the next round.
        result.coins = RELIGHT_COINS;
    } else {
        return result;
    }
    ++layer;
    ++hitCounter_;
    result.lit = true;
    result.layer = layer;
    return result;
}

int32_t SquareBoard::Layer(int panel) const {
    if (panel < 0 || panel >= PANEL_COUNT) return 0;
    return layer_[static_cast<size_t>(panel)];
}

bool ChanceGoesOn(int32_t finishedBalls, int32_t hitCounter) {
    return finishedBalls <= CHANCE_BALLS - 1 && hitCounter <= PANEL_COUNT - 1;
}

int32_t Jackpot(int32_t totalJP, int32_t hitCounter) {
    // With a totalJP of 300 and 70 lightings this is 300 + 700 - 640 = 360.
    return totalJP + RELIGHT_COINS * hitCounter - RELIGHT_COINS * PANEL_COUNT;
}

std::optional<int32_t> ChanceEndPost(int32_t hitCounter) {
    if (hitCounter <= 0) return std::nullopt;
    return -FIRST_LIGHT_COINS * hitCounter;
}

}  // namespace game::square
