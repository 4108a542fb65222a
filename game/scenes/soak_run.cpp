/*
 * Plays the pusher table unattended for a number of game hours and looks for faults that need time
 * to show. A scripted finger supplies the input for each table frame, and at every check interval
 * memory, step time and balance are sampled and compared with the coin ledger, the tallied drops
 * and credits, and the watchdog. The watchdog and the tally live on the session's event lines, so
 * the sink is opened before the first scene loads. From time to time the table is left and built
 * again. A failed check is recorded and printed, but the run goes on.
 */
#include "game/scenes/soak_run.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/core/json_line.hpp"
#include "engine/engine.hpp"
#include "game/lab/run_tally.hpp"
#include "game/pusher/coin_ledger.hpp"
#include "game/scenes/autoplay_finger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/game_session.hpp"

namespace game {
namespace {

// Resident memory in kB, from the kernel's page counts; 0 where there is no /proc.
int64_t ResidentKb() {
    // The first two fields are the total and the resident size, both in pages; the total is read
    // just to get past it. With 4096-byte pages, 2560 resident pages give 2560 * 4096 / 1024 =
    // 10240 kB.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<int64_t>(resident) * static_cast<int64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// The free refill: an empty balance becomes this before the next drop.
constexpr int64_t REFILL = 100;
// Frames spent on the title between two visits to the table.
constexpr int TITLE_VISIT_FRAMES = 300;

}  // namespace

SoakResult RunSoak(const SoakOptions& options, std::FILE* out) {
    eng::EngineConfig config;
    config.seed = options.seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    GameSession session;  // before the engine: it outlives the scenes
    eng::Engine engine(config);

    ProgressWatchdog watchdog(options.limits);
    lab::RunTallier tally;
    // Both listeners are captured by reference, so the sink must be closed before they go out of
    // scope. A line that does not parse as JSON reaches neither of them.
    session.events.OpenSink([&watchdog, &tally](const std::string& line) {
        eng::json::Value e;
        if (!eng::json::Parse(line, e)) return;
        watchdog.NoteEvent(e.StringOr("type", ""), e.NumberOr("time", 0.0));
        tally.Add(line);
    });
    session.events.AttachClock(&engine.GetClock());

    RegisterScenes(engine, session);
    MainGameOptions scene;
    scene.autoplay = true;
    GameSession* shared = &session;
    // The builder holds a copy of the options and a pointer to the session, so every reload of the
    // table gets autoplay and continues with the same session.
    engine.RegisterScene(MAIN_GAME_SCENE, [shared, scene](eng::Scene& s) { BuildMainGameScene(s, *shared, scene); });
    engine.LoadScene(MAIN_GAME_SCENE);

    SoakResult result;
    AutoplayFinger finger(static_cast<unsigned>(options.seed));
    constexpr float kFrame = 1.0f / 60.0f;
    const double end = options.hours * 3600.0;
    double nextCheck = options.checkEvery;
    // Without a rebuild interval the next rebuild lies beyond the end of the run and never comes
    // due.
    double nextRebuild = options.rebuildEvery > 0.0 ? options.rebuildEvery : end + 1.0;
    double nextHourLine = 3600.0;
    double stepMsSum = 0.0, stepMsWorst = 0.0;
    uint64_t stepsTimed = 0;
    using ClockT = std::chrono::steady_clock;
    std::fprintf(out, "soak: %.2f game hours, seed %llu, checked every %.0f s\n", options.hours,
                 static_cast<unsigned long long>(options.seed), options.checkEvery);

    // Flushed at once, so the message is already out if the run dies later.
    auto fail = [&result, out](const std::string& what) {
        result.alarms.push_back(what);
        std::fprintf(out, "soak: %s\n", what.c_str());
        std::fflush(out);
    };

    while (engine.GetClock().GameTime() < end) {
        const double now = engine.GetClock().GameTime();
        if (options.meddle) options.meddle(session, now);
        finger.Apply(now, engine.Input());
        // One frame may run no step or several, so the cost is divided by the steps that ran: 6 ms
        // for two steps counts as 3 ms each. The time of a frame without steps is left out.
        const uint64_t before = engine.GetClock().step;
        const auto t0 = ClockT::now();
        engine.Frame(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(ClockT::now() - t0).count();
        const uint64_t ran = engine.GetClock().step - before;
        if (ran > 0) {
            stepMsSum += ms;
            stepsTimed += ran;
            stepMsWorst = std::max(stepMsWorst, ms / static_cast<double>(ran));
        }
        const double t = engine.GetClock().GameTime();
        // The small tolerance absorbs rounding in the summed time. Everything below runs only at a
        // check, hour lines and rebuilds included: with a check every 60 s and a rebuild every 90
        // s, the first rebuild comes at the 120 s check.
        if (t + 1e-9 < nextCheck) continue;
        // Counted on from the planned time and not from t, so a late frame does not shift the
        // later checks.
        nextCheck += options.checkEvery;

        SoakSample sample;
        sample.time = t;
        sample.rssKb = ResidentKb();
        sample.meanStepMs = stepsTimed ? stepMsSum / static_cast<double>(stepsTimed) : 0.0;
        sample.worstStepMs = stepMsWorst;
        sample.balance = session.state.globals.coin();
        // Cleared at each check, so the mean and the worst step describe one interval and a
        // slowdown shows up between samples.
        stepMsSum = stepMsWorst = 0.0;
        stepsTimed = 0;

        char line[240];
        // A scene without a ledger skips this check, and the sample keeps its default coin count.
        if (CoinLedger* ledger = CoinLedger::Of(*engine.CurrentScene())) {
            sample.coinsOnTable = CoinLedger::CountOnTable(ledger->GetScene());
            if (!ledger->Balances()) {
                ++result.ledgerFailures;
                std::snprintf(line, sizeof line, "at %.0f s: the ledger expects %lld coins on the table, there are %lld", t,
                              static_cast<long long>(ledger->GetCounts().Expected()),
                              static_cast<long long>(sample.coinsOnTable));
                fail(line);
            }
        }
        // The wallet: every coin of the balance came in through the win pocket or a refill and left
        // through a drop, from the balance the first start granted (read off the first drop).
        const lab::RunTally so = tally.Finish();
        // Example: a start balance of 100, 130 coins dropped, 20 credited and one refill give 100
        // - 130 + 20 + 100 = 90. Until the first drop is seen the start balance is negative and
        // the comparison is skipped.
        const int64_t expected = so.startBalance - so.dropped + so.credited + REFILL * so.refills;
        if (so.startBalance >= 0 && expected != sample.balance) {
            ++result.walletFailures;
            std::snprintf(line, sizeof line, "at %.0f s: the balance is %d, the drops and credits say %lld", t,
                          sample.balance, static_cast<long long>(expected));
            fail(line);
        }
        TableSample table;
        table.time = t;
        table.pusherAngle = session.state.pusher.angle;
        table.pusherMayMove = session.state.pusher.canPusher;
        // The watchdog judges this sample together with the events the sink has passed to it.
        for (const std::string& alarm : watchdog.Check(table)) fail("watchdog " + alarm);
        result.samples.push_back(sample);

        if (t + 1e-9 >= nextHourLine) {
            nextHourLine += 3600.0;
            std::fprintf(out, "soak: hour %.0f: memory %.1f MB, step %.3f ms (worst %.2f), %lld coins on the table, balance %d\n",
                         t / 3600.0, static_cast<double>(sample.rssKb) / 1024.0, sample.meanStepMs, sample.worstStepMs,
                         static_cast<long long>(sample.coinsOnTable), sample.balance);
        }
        // Every check flushes, so the log can be followed while the run is going.
        std::fflush(out);

        // No rebuild once the end is reached, as no play would follow it.
        if (t + 1e-9 >= nextRebuild && t + 1e-9 < end) {
            nextRebuild += options.rebuildEvery;
            // Out to the title and back, as a player leaving the table does; the finger stays up
            // there, so it picks no other table.
            if (engine.HasScene(TITLE_SCENE)) {
                engine.LoadScene(TITLE_SCENE);
                // The finger is not applied in the loop below, so a press left over from the table
                // would stay down for the whole visit. These 300 frames, 5 s at 60 per second, are
                // neither timed nor checked.
                eng::InputState& input = engine.Input();
                input.pointerDown = input.pointerPressed = input.pointerReleased = false;
                for (int i = 0; i < TITLE_VISIT_FRAMES; ++i) engine.Frame(kFrame);
            }
            engine.LoadScene(MAIN_GAME_SCENE);
            ++result.rebuilds;
        }
    }
    result.gameSeconds = engine.GetClock().GameTime();

    // A run shorter than one check interval has no samples, and front and back need at least one.
    if (!result.samples.empty()) {
        const SoakSample& first = result.samples.front();
        const SoakSample& last = result.samples.back();
        std::fprintf(out,
                     "soak: %.2f game hours, %d table rebuilds; memory %.1f MB after the first check, %.1f MB at the end; "
                     "step %.3f ms in the first minute, %.3f ms in the last; ledger failures %d, wallet failures %d, "
                     "watchdog alarms %d\n",
                     result.gameSeconds / 3600.0, result.rebuilds, static_cast<double>(first.rssKb) / 1024.0,
                     static_cast<double>(last.rssKb) / 1024.0, first.meanStepMs, last.meanStepMs, result.ledgerFailures,
                     result.walletFailures, watchdog.AlarmsRaised());
    }
    // The engine quits while the sink is still open, so events sent on the way out are still
    // heard. The clock is detached because it belongs to the engine, which is destroyed before the
    // session, and the sink is closed because it refers to locals that go before both.
    engine.Quit();
    session.events.AttachClock(nullptr);
    session.events.Close();
    return result;
}

}  // namespace game
