/*
 * Picks a lottery ball and reports its pixel, pacing the taps by a next due time and a running
 * turn counter.
 */
#include "game/runs/autoplay_taps.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/globals.hpp"

namespace game {

bool AutoplayTaps::Due(const eng::Scene& scene, double time, eng::vec2 screenSize, eng::vec2& pixel) {
    if (time < nextTap_) return false;
    const std::vector<eng::GameObject*> balls = scene.FindAllWithTag(Globals::TAG_LOTTERY_BALL);
    if (balls.empty()) return false;
    // Time and turn are spent even when the ball proves out of view, so the next try waits another
    // 1.5 s.
    nextTap_ = time + TAP_EVERY;
    const eng::GameObject& ball = *balls[turn_++ % balls.size()];
    if (!eng::ScreenPointOf(scene, ball.Position(), screenSize, pixel)) return false;
    return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x < screenSize.x && pixel.y < screenSize.y;
}

}  // namespace game
