/*
 * Counts physics steps while the square lottery runs and switches the gate off at the time limit;
 * between lotteries the count is zeroed and the gate restored.
 */
#include "game/lottery/square_gate.hpp"

#include "engine/scene/game_object.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/state/game_context.hpp"

namespace game {

bool SquareGate::Open() const { return gate && !gate->ActiveSelf(); }

void SquareGate::FixedUpdate() {
    if (!manager || !gate) return;
    if (!manager->running()) {
        steps_ = 0;
        if (!gate->ActiveSelf()) gate->SetActive(true);
        return;
    }
    ++steps_;
    // The active test keeps later steps from recording the opening again.
    if (gate->ActiveSelf() && LotterySeconds() >= openSeconds) {
        gate->SetActive(false);
        Ctx(*this).events.Record("square.gate_open").Num("seconds", LotterySeconds());
    }
}

}  // namespace game
