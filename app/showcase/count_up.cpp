/*
 * Advances the DigitSystem beside it from the physics tick; an interval below 1 holds it still,
 * and reaching wrapAt restarts it at 0.
 */
#include "app/showcase/count_up.hpp"

#include "engine/scene/game_object.hpp"
#include "game/media/digit_system.hpp"

namespace showcase {

void CountUp::FixedUpdate() {
    if (interval < 1 || ++steps_ < interval) return;
    steps_ = 0;
    auto* digits = Object().GetComponent<game::DigitSystem>();
    if (!digits) return;
    const int32_t next = digits->GetValue() + increment;
    digits->SetValue(next >= wrapAt ? 0 : next);
}

}  // namespace showcase
