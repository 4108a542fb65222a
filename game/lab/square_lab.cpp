/*
 * Plays the square lottery many times in a lab scene and gathers how each one ended. Each round
 * starts the manager's sequence with the table frozen, then steps the scene until the sequence is
 * done or its time limit passes. Before each step the manager's ball slots are compared with those
 * of the step before, to tell how balls left the board. The table is thawed on either ending.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/lab/jpc_lab.hpp"
#include "game/lab/jpc_lab_scene.hpp"
#include "game/lottery/square_lottery.hpp"
#include "game/lottery/timed_release.hpp"
#include "game/state/globals.hpp"

namespace game::lab {

namespace {

// The main lottery's pause between two lotteries.
constexpr double kBetweenLotteries = 1.0;

}  // namespace

SquareLabResult RunSquareLab(const JpcLabOptions& options, const SquareLayout& layout) {
    SquareLabResult result;
    JpcLabScene lab(options.seed, SquareMachine(layout), options.eventsPath, options.session);
    auto& manager = *lab.Scene().Find(SQUARE_MANAGER_PART)->GetComponent<SquareLottery>();
    TapProbe probe(lab.Scene(), LotteryKind::SQUARE_JPC);
    // The board's front edge, measured from its pivot: with panels of size 1 it lies at 4, and a
    // ball counts as at the edge beyond 3.7.
    const float half = layout.panelSize * 4.0f;
    const auto& gate = *lab.Scene().Find(SQUARE_GATE_KEEPER_PART)->GetComponent<TimedRelease>();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int n = 0; n < options.lotteries; ++n) {
        lab.ClearWinnings();
        const double start = lab.GameTime();
        manager.PrepareLottery();
        lab.FreezeTable();
        eng::SequenceHandle lottery = manager.StartSequence(manager.PlayLottery());
        std::array<eng::GameObject*, square::BALL_COUNT> seen{};
        std::array<eng::vec3, square::BALL_COUNT> lastAt{};
        bool stuck = false;
        bool gateOpened = false;
        while (!lottery.IsDone()) {
            // Remembers an opening even if the gate is shut again before the lottery ends.
            gateOpened = gateOpened || gate.Released();
            for (size_t k = 0; k < seen.size(); ++k) {
                // A slot that changed means its old ball is gone, so only the pointer is compared
                // and the place is taken from lastAt.
                if (seen[k] && manager.ball[k] != seen[k]) {
                    // Left the board this step: through the drain, or somewhere it should not.
                    const eng::vec3 local = lastAt[k] - layout.pivot;
                    // With the gate down, the whole front edge is the drain.
                    const bool drain = local.z > half - 0.3f &&
                                       (gate.Released() || std::fabs(local.x - layout.drainCenterX) < layout.drainWidth * 0.5f + 0.3f);
                    ++result.ballsOut;
                    if (!drain) ++result.escaped;
                }
                seen[k] = manager.ball[k];
                // Where it went over an edge: the last place it was still at the board's level.
                if (seen[k] && seen[k]->Position().y > layout.pivot.y - 0.4f) lastAt[k] = seen[k]->Position();
            }
            lab.Step();
            // Stepped only while a lottery runs, so the pauses between lotteries do not reach the
            // probe.
            probe.Step(lab.Scene());
            if (lab.GameTime() - start > options.lotteryLimitSeconds) {
                stuck = true;
                // The sequence is stopped before its balls are destroyed, and each slot is cleared
                // so that the manager keeps no pointer to a destroyed ball.
                lottery.Stop();
                for (eng::GameObject*& b : manager.ball)
                    if (b) {
                        lab.Scene().Destroy(*b);
                        b = nullptr;
                    }
                break;
            }
        }
        lab.ThawTable();
        ++result.lotteries;
        if (stuck) {
            ++result.stuck;
        } else {
            // Read only after a sequence that ended by itself; a stopped lottery adds nothing to
            // these lists. `jackpots` grows only for completed ones, so its indexes do not match
            // those of `coins`.
            const SquareOutcome& o = manager.lastOutcome();
            result.completed += o.completed ? 1 : 0;
            result.chanceLit.push_back(o.chanceLit);
            result.coins.push_back(o.coins);
            if (o.completed) result.jackpots.push_back(o.jackpot);
            result.seconds.push_back(o.seconds);
            if (gateOpened) ++result.gateOpened;
        }
        lab.RunSeconds(kBetweenLotteries);
    }
    result.taps = probe.Share();
    // Real time for the whole loop, the pauses between lotteries included.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.wallSecondsPerLottery = result.lotteries > 0 ? wall / result.lotteries : 0.0;
    return result;
}

}  // namespace game::lab
