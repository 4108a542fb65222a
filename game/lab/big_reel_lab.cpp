#include <chrono>
#include <ostream>
#include <random>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/lab/jpc_lab.hpp"
#include "game/lab/jpc_lab_scene.hpp"
#include "game/lottery/big_reel_lottery.hpp"
#include "game/state/globals.hpp"

namespace game::lab {

namespace {

// The main lottery's pause between lotteries plus its two camera moves (101 steps each): the
// ball of one lottery is gone before the next starts, as in the game.
constexpr double kBetweenLotteries = 1.0 + 2 * 101 * 0.02;
// In the game a big reel lottery comes whenever a line or the goal bonus brings one, so the
// reel stands at any angle when the ball is released. Lotteries played back to back would each
// start where the last landing left the reel, a sector's turn apart: the lab idles the reel a
// random part of a turn more (a whole turn takes 360 / 0.465 steps, 15.5 s).
constexpr double kOneTurnSeconds = 360.0 / 0.465 * 0.02;

}  // namespace

BigReelLabResult RunBigReelLab(const JpcLabOptions& options, const BigReelLayout& layout) {
    BigReelLabResult result;
    result.byPocket.assign(layout.pockets.size(), 0);
    JpcLabScene lab(options.seed, BigReelMachine(layout), options.eventsPath, options.session);
    auto& manager = *lab.Scene().Find(BIG_MANAGER_PART)->GetComponent<BigReelLottery>();
    TapProbe probe(lab.Scene(), LotteryKind::BIG_JPC);
    std::mt19937_64 idle(options.seed);
    std::uniform_real_distribution<double> partOfTurn(0.0, kOneTurnSeconds);
    const auto wallStart = std::chrono::steady_clock::now();
    for (int n = 0; n < options.lotteries; ++n) {
        lab.RunSeconds(partOfTurn(idle));
        lab.ClearWinnings();
        const double start = lab.GameTime();
        manager.PrepareLottery();
        lab.FreezeTable();
        eng::SequenceHandle lottery = manager.StartSequence(manager.PlayLottery());
        bool stuck = false;
        while (!lottery.IsDone()) {
            lab.Step();
            probe.Step(lab.Scene());
            if (lab.GameTime() - start > options.lotteryLimitSeconds) {
                stuck = true;
                lottery.Stop();
                break;
            }
        }
        lab.ThawTable();
        ++result.lotteries;
        if (stuck) {
            ++result.stuck;
            // Its ball would stay on the reel for ever: clear it so the next lottery is fair.
            for (eng::GameObject* o : lab.Scene().FindAllWithTag(Globals::TAG_LOTTERY_BALL)) lab.Scene().Destroy(*o);
            lab.RunSeconds(kBetweenLotteries);
            continue;
        }
        ++result.landed;
        const int d = static_cast<int>(manager.dividend);
        if (d >= 0 && d < static_cast<int>(result.byDividend.size())) ++result.byDividend[static_cast<size_t>(d)];
        if (manager.landedPocket >= 0 && manager.landedPocket < static_cast<int>(result.byPocket.size()))
            ++result.byPocket[static_cast<size_t>(manager.landedPocket)];
        if (manager.dividend == big_reel::DIVIDEND::JACKPOT) result.jackpots.push_back(manager.jackpot);
        result.landSeconds.push_back(manager.landSeconds);
        result.coins.push_back(lab.State().globals.GetWin(Globals::COIN_1_SILVER));
        // Entries after the landing are counted until the ball is taken away.
        lab.RunSeconds(kBetweenLotteries);
        if (manager.PocketsEntered() > 1) ++result.doubleEntry;
    }
    result.taps = probe.Share();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.wallSecondsPerLottery = result.lotteries > 0 ? wall / result.lotteries : 0.0;
    return result;
}

}  // namespace game::lab
