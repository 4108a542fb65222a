#include "game/runs/soak_run.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <unordered_set>

#include "engine/core/json_line.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/lab/run_tally.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/runs/autoplay_finger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/sm_start.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/game_session.hpp"
#include "game/state/globals.hpp"

namespace game {
namespace {

// Resident memory in kB, from the kernel's page counts; 0 where there is no /proc.
int64_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<int64_t>(resident) * static_cast<int64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// The free refill: an empty balance becomes this before the next drop (or at the autosave).
constexpr int64_t REFILL = Wallet::PUSHER_REFILL;
// Frames spent on the title between two visits to the table.
constexpr int TITLE_VISIT_FRAMES = 300;
constexpr float kFrame = 1.0f / 60.0f;
// After the launch control is let go: how long the launched balls may take to drain and the won
// ones to be credited (a ball lives seconds; the bound is the smart ball lab's stuck limit, with
// the credits' 0.1 s each on top), and how long the table must stay empty before leaving.
constexpr double SMART_BALL_DRAIN_LIMIT = 180.0;
constexpr double SMART_BALL_SETTLE = 3.0;

// What the smart ball tables did with the balance, from their events.
struct SmartBallBooks {
    int64_t staked = 0;    // coins paid for launches
    int64_t paidBack = 0;  // coins the credited balls returned
    int64_t launched = 0;
    std::unordered_set<int64_t> onTable;  // launched balls not yet drained

    void Note(const std::string& type, const eng::json::Value& e) {
        if (type == "sm.launch") {
            staked += e.IntOr("bet", 0);
            ++launched;
            onTable.insert(e.IntOr("ball", -1));
        } else if (type == "sm.credit") {
            paidBack += e.IntOr("bet", 0);
        } else if (type == "sm.drain") {
            onTable.erase(e.IntOr("ball", -1));
        }
    }
};

bool Stopping(const SoakOptions& options) { return options.stopRequested && options.stopRequested->load(); }

struct SmartBallTrip {
    int64_t balanceChange = 0;
    double gameSeconds = 0.0;
};

// One trip to smart ball table `table`: the launch control held for `seconds`, then let go until
// every launched ball has drained and every won ball is credited. The trip's books must add up
// to the coin: the balance it leaves with is the one it came with (refilled when it came empty),
// less the launches, plus the credits.
SmartBallTrip VisitSmartBall(eng::Engine& engine, GameSession& session, SmartBallBooks& books, int table, double seconds,
                             const SoakOptions& options, SoakResult& result, const std::function<void(const std::string&)>& fail) {
    const double start = engine.GetClock().GameTime();
    const Wallet& wallet = session.state.wallet;
    const int32_t before = wallet.Balance();
    books = SmartBallBooks{};
    engine.LoadScene(SmartBallSceneName(table));
    engine.Frame(kFrame);  // the table starts: an empty balance is refilled here
    char line[240];
    eng::GameObject* launcherObject = engine.CurrentScene()->Find(SMART_LAUNCHER);
    Sm_Start* launcher = launcherObject ? launcherObject->GetComponent<Sm_Start>() : nullptr;
    if (!launcher) {
        std::snprintf(line, sizeof line, "smart ball table %d has no launcher", table);
        fail(line);
        return {wallet.Balance() - before, engine.GetClock().GameTime() - start};
    }
    launcher->ClickEnter();
    while (engine.GetClock().GameTime() - start < seconds && !Stopping(options)) engine.Frame(kFrame);
    launcher->ClickExit();
    const double letGo = engine.GetClock().GameTime();
    double emptySince = -1.0;
    for (;;) {
        // Stopped mid-trip: the balls in flight are left, and with them the trip's books.
        if (Stopping(options)) return {wallet.Balance() - before, engine.GetClock().GameTime() - start};
        engine.Frame(kFrame);
        const double now = engine.GetClock().GameTime();
        if (!books.onTable.empty() || session.state.smartBall.winBuf > 0) {
            emptySince = -1.0;
        } else if (emptySince < 0.0) {
            emptySince = now;
        } else if (now - emptySince >= SMART_BALL_SETTLE) {
            break;
        }
        if (now - letGo > SMART_BALL_DRAIN_LIMIT) {
            std::snprintf(line, sizeof line,
                          "at %.0f s: smart ball table %d still has %zu balls on it and %d to credit %.0f s after the last launch",
                          now, table, books.onTable.size(), session.state.smartBall.winBuf, now - letGo);
            fail(line);
            break;
        }
    }
    const int64_t came = before > 0 ? before : Wallet::RefillAmount(EmptyBalance::SmartBallTable);
    const int64_t expected = came - books.staked + books.paidBack;
    if (books.launched == 0) {
        std::snprintf(line, sizeof line, "at %.0f s: smart ball table %d launched no ball", engine.GetClock().GameTime(), table);
        fail(line);
    }
    if (expected != wallet.Balance()) {
        ++result.walletFailures;
        std::snprintf(line, sizeof line,
                      "at %.0f s: after smart ball table %d the balance is %d, its launches and credits say %lld",
                      engine.GetClock().GameTime(), table, wallet.Balance(), static_cast<long long>(expected));
        fail(line);
    }
    ++result.smartBallVisits;
    result.smartBallLaunched += books.launched;
    return {wallet.Balance() - before, engine.GetClock().GameTime() - start};
}

}  // namespace

SoakResult RunSoak(const SoakOptions& options, std::FILE* out) {
    eng::EngineConfig config;
    config.seed = options.seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    GameSession session;  // before the engine: it outlives the scenes
    eng::Engine engine(config);

    ProgressWatchdog watchdog(options.limits);
    lab::RunTallier tally;
    SmartBallBooks smartBall;
    session.events.OpenSink([&watchdog, &tally, &smartBall](const std::string& line) {
        eng::json::Value e;
        if (!eng::json::Parse(line, e)) return;
        const std::string type = e.StringOr("type", "");
        if (type.compare(0, 3, "sm.") == 0) {
            smartBall.Note(type, e);
            return;
        }
        watchdog.NoteEvent(type, e.NumberOr("time", 0.0));
        tally.Add(line);
    });
    session.events.AttachClock(&engine.GetClock());

    RegisterScenes(engine, session);
    MainGameOptions scene;
    scene.autoplay = true;
    GameSession* shared = &session;
    engine.RegisterScene(MAIN_GAME_SCENE, [shared, scene](eng::Scene& s) { BuildMainGameScene(s, *shared, scene); });
    engine.LoadScene(MAIN_GAME_SCENE);

    SoakResult result;
    AutoplayFinger finger(static_cast<unsigned>(options.seed));
    // What the trips to the smart ball tables did to the balance, for the wallet's check.
    int64_t awayChange = 0;
    int nextSmartBallTable = 1;
    const double end = options.hours * 3600.0;
    double nextCheck = options.checkEvery;
    double nextRebuild = options.rebuildEvery > 0.0 ? options.rebuildEvery : end + 1.0;
    double nextHourLine = 3600.0;
    double stepMsSum = 0.0, stepMsWorst = 0.0;
    uint64_t stepsTimed = 0;
    using ClockT = std::chrono::steady_clock;
    std::fprintf(out, "soak: %.2f game hours, seed %llu, checked every %.0f s\n", options.hours,
                 static_cast<unsigned long long>(options.seed), options.checkEvery);

    const std::function<void(const std::string&)> fail = [&result, out](const std::string& what) {
        result.alarms.push_back(what);
        std::fprintf(out, "soak: %s\n", what.c_str());
        std::fflush(out);
    };

    while (engine.GetClock().GameTime() < end) {
        if (Stopping(options)) {
            result.stoppedEarly = true;
            std::fprintf(out, "soak: stopped on request after %.2f of %.2f game hours\n", engine.GetClock().GameTime() / 3600.0,
                         options.hours);
            break;
        }
        const double now = engine.GetClock().GameTime();
        if (options.meddle) options.meddle(session, now);
        finger.Apply(now, engine.Input());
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
        if (t + 1e-9 < nextCheck) continue;
        nextCheck += options.checkEvery;

        SoakSample sample;
        sample.time = t;
        sample.rssKb = ResidentKb();
        sample.meanStepMs = stepsTimed ? stepMsSum / static_cast<double>(stepsTimed) : 0.0;
        sample.worstStepMs = stepMsWorst;
        sample.balance = session.state.wallet.Balance();
        stepMsSum = stepMsWorst = 0.0;
        stepsTimed = 0;

        char line[240];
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
        // The wallet: every coin of the balance came in through the win pocket, a refill or a smart
        // ball table and left through a drop or a smart ball table, from the balance the first
        // start granted (read off the first drop).
        const lab::RunTally so = tally.Finish();
        const int64_t expected = so.startBalance - so.dropped + so.credited + REFILL * so.refills + awayChange;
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
        for (const std::string& alarm : watchdog.Check(table)) fail("watchdog " + alarm);
        result.samples.push_back(sample);

        if (t + 1e-9 >= nextHourLine) {
            nextHourLine += 3600.0;
            std::fprintf(out, "soak: hour %.0f: memory %.1f MB, step %.3f ms (worst %.2f), %lld coins on the table, balance %d\n",
                         t / 3600.0, static_cast<double>(sample.rssKb) / 1024.0, sample.meanStepMs, sample.worstStepMs,
                         static_cast<long long>(sample.coinsOnTable), sample.balance);
        }
        std::fflush(out);

        if (t + 1e-9 >= nextRebuild && t + 1e-9 < end) {
            nextRebuild += options.rebuildEvery;
            // Out to the title, a while at a smart ball table and back, as a player leaving the
            // table does; the finger stays up on the title, so it picks no table by itself.
            const double away = engine.GetClock().GameTime();
            eng::InputState& input = engine.Input();
            input.pointerDown = input.pointerPressed = input.pointerReleased = false;
            auto visitTitle = [&engine] {
                if (!engine.HasScene(TITLE_SCENE)) return;
                engine.LoadScene(TITLE_SCENE);
                for (int i = 0; i < TITLE_VISIT_FRAMES; ++i) engine.Frame(kFrame);
            };
            visitTitle();
            if (options.smartBallVisit > 0.0 && engine.HasScene(SmartBallSceneName(nextSmartBallTable))) {
                const SmartBallTrip trip =
                    VisitSmartBall(engine, session, smartBall, nextSmartBallTable, options.smartBallVisit, options, result, fail);
                awayChange += trip.balanceChange;
                result.smartBallSeconds += trip.gameSeconds;
                nextSmartBallTable = nextSmartBallTable % SMART_BALL_TABLE_COUNT + 1;
                visitTitle();
            }
            engine.LoadScene(MAIN_GAME_SCENE);
            watchdog.Away(engine.GetClock().GameTime() - away);
            nextCheck = engine.GetClock().GameTime() + options.checkEvery;
            ++result.rebuilds;
        }
    }
    result.gameSeconds = engine.GetClock().GameTime();

    if (!result.samples.empty()) {
        const SoakSample& first = result.samples.front();
        const SoakSample& last = result.samples.back();
        std::fprintf(out,
                     "soak: %.2f game hours, %d table rebuilds, %d smart ball visits (%.2f game hours, %lld balls); "
                     "memory %.1f MB after the first check, %.1f MB at the end; "
                     "step %.3f ms in the first minute, %.3f ms in the last; ledger failures %d, wallet failures %d, "
                     "watchdog alarms %d\n",
                     result.gameSeconds / 3600.0, result.rebuilds, result.smartBallVisits, result.smartBallSeconds / 3600.0,
                     static_cast<long long>(result.smartBallLaunched), static_cast<double>(first.rssKb) / 1024.0,
                     static_cast<double>(last.rssKb) / 1024.0, first.meanStepMs, last.meanStepMs, result.ledgerFailures,
                     result.walletFailures, watchdog.AlarmsRaised());
    }
    engine.Quit();
    session.events.AttachClock(nullptr);
    session.events.Close();
    return result;
}

}  // namespace game
