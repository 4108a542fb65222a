/*
 * Plays one table in an engine of its own and judges the run from the event lines the game writes.
 * RunSmartBallLab steps the engine by a fixed time; the event sink hands each line to Tracker,
 * which fills the shared result and keeps the launch times of the balls still on the table. Sweep
 * reads and trims that same map, so a launched ball leaves it by draining, by outliving the bound
 * or by escaping. When launching has stopped and the table has stayed empty, or the wait grows too
 * long, the totals are checked and printed.
 */
#include "game/lab/smart_ball_lab.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/smart_ball_scene.hpp"
#include "game/smartball/sm_start.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_check.hpp"
#include "game/smartball/table_frame.hpp"
#include "game/smartball/table_library.hpp"
#include "game/state/game_session.hpp"

namespace game {

namespace {

namespace fr = smartball::frame;

constexpr float kStep = 0.02f;             // one physics step per lab frame
// 25 steps of 0.02 s make one check per half second, so a ball can pass its bound by about that
// long before it is taken off.
constexpr int kSweepEvery = 25;            // steps between checks for stuck and escaped balls
constexpr double kSettleSeconds = 3.0;     // after the table is empty, for the last credits
constexpr double kGiveUpAfterLast = 600.0; // game seconds after the last launch

// The value of `key` in one event line (numbers and plain strings; our events need no more).
std::string Field(const std::string& line, const char* key) {
    // The quotes and the colon belong to the needle, so "ball" does not match "balls", but a space
    // before the colon would hide the key. In {"type":"sm.launch","ball":7} the key ball gives 7,
    // cut at the closing brace. A missing key gives an empty string.
    const std::string needle = std::string("\"") + key + "\":";
    const size_t at = line.find(needle);
    if (at == std::string::npos) return {};
    size_t start = at + needle.size();
    if (start < line.size() && line[start] == '"') {
        const size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end - start - 1);
    }
    const size_t end = line.find_first_of(",}", start);
    return line.substr(start, end - start);
}

// An absent or unreadable number comes out as 0, so an event without "paid" adds nothing to the
// sums.
int64_t IntField(const std::string& line, const char* key) { return std::strtoll(Field(line, key).c_str(), nullptr, 10); }
double NumField(const std::string& line, const char* key) { return std::strtod(Field(line, key).c_str(), nullptr); }

// What the lab learns from the run's events.
struct Tracker {
    explicit Tracker(SmartBallLabResult& r) : result(r) {}
    SmartBallLabResult& result;
    std::FILE* copy = nullptr;                  // the events file, when asked for
    std::unordered_map<int64_t, double> alive;  // launched balls on the table: id -> launch time
    // Kept apart from the hits, since one ball may be counted by several pockets but adds to
    // `pocketed` only once.
    std::unordered_map<int64_t, bool> counted;  // launched balls a pocket has counted
    std::vector<double> ballSeconds;
    std::unordered_set<int64_t> lingering;  // balls already noted as lingering
    double lastLaunch = 0.0;

    void Line(const std::string& line) {
        // Copied before the type is looked at, so the file also holds the events the tracker
        // ignores.
        if (copy) std::fprintf(copy, "%s\n", line.c_str());
        const std::string type = Field(line, "type");
        const double time = NumField(line, "time");
        if (type == "sm.launch") {
            ++result.launched;
            alive.emplace(IntField(line, "ball"), time);
            lastLaunch = time;
        } else if (type == "sm.pocket") {
            SmartBallPocketTally& tally = result.pockets[Field(line, "pocket")];
            ++tally.hits;
            tally.paid += IntField(line, "paid");
            result.won += IntField(line, "paid");
            const int64_t ball = IntField(line, "ball");
            // The alive test comes first, so a ball the lab does not follow, or no longer follows,
            // gets no entry in `counted`; its hit and its pay are already in the sums above.
            if (alive.count(ball) && !counted[ball]) {
                counted[ball] = true;
                ++result.pocketed;
            }
        } else if (type == "sm.drain") {
            const int64_t ball = IntField(line, "ball");
            auto found = alive.find(ball);
            if (found == alive.end()) return;  // a credited ball leaving by the tray
            ++result.drained;
            ++result.drains[Field(line, "where")];
            // Both times come from the events: launched at 12.0 and drained at 15.5 gives 3.5
            // seconds. The entry is erased only after its launch time has been used.
            ballSeconds.push_back(time - found->second);
            alive.erase(found);
        } else if (type == "sm.credit") {
            ++result.credited;
        } else if (type == "sm.fever" && Field(line, "what") == "start") {
            ++result.feverStarts;
        }
    }
};

bool InsideTable(eng::vec3 p) {
    // The box is wider than the table by half a unit at the sides and one unit at the front and
    // back. A coordinate that is not a number fails its comparison, so such a ball counts as
    // outside.
    return std::abs(p.x) <= fr::HALF_WIDTH + 0.5f && p.y > -1.0f && p.y < 12.0f && p.z > fr::BOARD_FRONT_Z - 1.0f &&
           p.z < fr::TRAY_BACK_Z + 1.0f;
}

// Takes off the launched balls that outlived the bound or left the table's box.
void Sweep(eng::Scene& scene, Tracker& tracker, double now, double bound) {
    // Balls are gathered here and destroyed after the walk, so nothing is destroyed while the loop
    // goes through the scene's bodies.
    std::vector<eng::GameObject*> off;
    for (eng::RigidBody* body : scene.Bodies()) {
        eng::GameObject& o = body->Object();
        if (o.IsDestroyed() || o.Tag() != Globals::TAG_LOTTERY_BALL) continue;
        auto found = tracker.alive.find(static_cast<int64_t>(o.Id()));
        if (found == tracker.alive.end()) continue;
        const eng::vec3 p = o.Position();
        const bool escaped = !InsideTable(p);
        // With the default bound of 60 s a ball is noted as lingering after 15 s and taken off
        // after 60 s. The note adds a line to the faults but no count.
        const bool stuck = now - found->second > bound;
        SmartBallLabResult& r = tracker.result;
        if (!escaped && !stuck) {
            // Noted once, where it lingers: the place to look at when a table's longest times grow.
            if (now - found->second > bound * 0.25 && tracker.lingering.insert(found->first).second && r.faults.size() < 24) {
                char line[160];
                std::snprintf(line, sizeof line, "lingering ball %lld at (%.2f, %.2f, %.2f) after %.1f s",
                              static_cast<long long>(o.Id()), p.x, p.y, p.z, now - found->second);
                r.faults.push_back(line);
            }
            continue;
        }
        (escaped ? r.escaped : r.stuck) += 1;
        // The cap limits only the text: stuck and escaped balls are still counted after 24 lines,
        // and layout lines already in the list use up part of the 24.
        if (r.faults.size() < 24) {
            char line[160];
            std::snprintf(line, sizeof line, "%s ball %lld at (%.2f, %.2f, %.2f) after %.1f s", escaped ? "escaped" : "stuck",
                          static_cast<long long>(o.Id()), p.x, p.y, p.z, now - found->second);
            r.faults.push_back(line);
        }
        // Without this the loop in RunSmartBallLab would wait for a ball that is gone. A drain
        // event that still came for it would be ignored, so no ball is both stuck and drained.
        tracker.alive.erase(found);
        off.push_back(&o);
    }
    for (eng::GameObject* o : off) scene.Destroy(*o);
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank rather than mixing two neighbours: 11 values at 0.99 give 9.9 +
    // 0.5 = 10.4, so index 10, the largest.
    const size_t i = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

void Print(std::FILE* out, const SmartBallLabOptions& o, const SmartBallLabResult& r) {
    std::fprintf(out, "smart ball lab: table %d \"%s\", %d balls at bet %d, seed %llu\n", o.table, r.title.c_str(), r.launched,
                 o.bet, static_cast<unsigned long long>(o.seed));
    std::fprintf(out, "return per ball %.4f (target %.2f): %lld balls won for %d launched; credited %lld; coins add up: %s\n",
                 r.returnPerBall, r.targetReturn, static_cast<long long>(r.won), r.launched, static_cast<long long>(r.credited),
                 r.coinsAddUp ? "yes" : "NO");
    std::fprintf(out, "pockets (hits, share of launched balls, balls paid, share of the return):\n");
    for (const auto& [name, t] : r.pockets) {
        // Hits are set against launched balls, so a ball counted by two pockets adds to both
        // shares and the column need not sum to 100%.
        const double share = r.launched ? static_cast<double>(t.hits) / r.launched : 0.0;
        const double ofReturn = r.won ? static_cast<double>(t.paid) / static_cast<double>(r.won) : 0.0;
        std::fprintf(out, "  %-10s %-20s %7lld  %6.2f%%  %7lld  %6.2f%%\n", name.c_str(), t.kind.c_str(), static_cast<long long>(t.hits),
                     100.0 * share, static_cast<long long>(t.paid), 100.0 * ofReturn);
    }
    std::fprintf(out, "balls left by:");
    for (const auto& [where, n] : r.drains) std::fprintf(out, " %s %lld", where.c_str(), static_cast<long long>(n));
    std::fprintf(out, "\nfever openings started: %d\n", r.feverStarts);
    std::fprintf(out, "ball time on the table: mean %.2f s, 99th percentile %.2f s, longest %.2f s (bound %.0f s)\n",
                 r.meanBallSeconds, r.p99BallSeconds, r.maxBallSeconds, o.ballBoundSeconds);
    std::fprintf(out, "faults: %d stuck, %d escaped, %d never drained, %d notches in the layout\n", r.stuck, r.escaped,
                 r.neverDrained, r.layoutNotches);
    for (const std::string& f : r.faults) std::fprintf(out, "  %s\n", f.c_str());
    std::fprintf(out, "physics step (game logic included): mean %.3f ms, worst %.3f ms\n", r.meanStepMs, r.worstStepMs);
}

}  // namespace

SmartBallLabResult RunSmartBallLab(const SmartBallLabOptions& options, std::FILE* out) {
    SmartBallLabResult result;
    const smartball::SmartBallTable table = smartball::LoadTable(options.table);
    result.title = table.title;
    result.targetReturn = table.targetReturn;
    for (const std::string& notch : smartball::FindNotches(table)) {
        result.faults.push_back("layout: " + notch);
        ++result.layoutNotches;
    }
    // Making every entry now also puts pockets that are never hit into the report, with zeros.
    for (const smartball::TablePocket& p : table.pockets) result.pockets[p.name].kind = std::string(PocketTypeName(p.kind));

    eng::EngineConfig config;
    config.seed = options.seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    GameSession session;  // before the engine: the state and the log outlive its scenes
    eng::Engine engine(config);

    Tracker tracker(result);
    // Owns the file and closes it on return; the tracker only borrows the pointer. If the file
    // cannot be opened, the run goes on without a copy.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> copy(nullptr, &std::fclose);
    if (!options.eventsPath.empty()) {
        copy.reset(std::fopen(options.eventsPath.c_str(), "w"));
        if (!copy) std::fprintf(stderr, "coin-carnival: cannot write events to %s\n", options.eventsPath.c_str());
        tracker.copy = copy.get();
    }
    // Opened before the scene is loaded, so the tracker is listening before the first launch.
    session.events.OpenSink([&tracker](const std::string& line) { tracker.Line(line); });
    // Launch times come from the events and `now` from the engine's clock; a ball's age is their
    // difference, so both must tell the same time.
    session.events.AttachClock(&engine.GetClock());

    // Enough coins that the player never waits for a credit.
    Globals& globals = session.state.globals;
    globals.bet = options.bet;
    // 1000 balls at bet 1 start with 2000 coins. The cap at half the wallet's maximum leaves room
    // above for what the balls win.
    const int64_t startCoins = std::min<int64_t>(Wallet::MAX_COIN / 2, static_cast<int64_t>(options.balls) * options.bet + 1000);
    session.state.wallet.Set(static_cast<int32_t>(startCoins), BalanceReason::Grant);

    DefineGamePhysics(engine);
    const std::string sceneName = SmartBallSceneName(options.table);
    GameSession* shared = &session;
    const int number = options.table;
    engine.RegisterScene(sceneName, [shared, number](eng::Scene& s) {
        SmartBallSceneSettings settings;
        settings.synthesizeSounds = false;
        settings.withSave = false;
        BuildSmartBallScene(s, *shared, number, settings);
    });
    engine.LoadScene(sceneName);
    // This frame runs before the timing starts, so its cost is not among the measured steps.
    engine.Frame(kStep);
    eng::Scene& scene = *engine.CurrentScene();
    Sm_Start* launcher = scene.Find(SMART_LAUNCHER)->GetComponent<Sm_Start>();
    launcher->ClickEnter();

    std::vector<double> stepMs;
    using ClockT = std::chrono::steady_clock;
    bool holding = true;
    double emptySince = -1.0;
    for (uint64_t frame = 0;; ++frame) {
        const auto t0 = ClockT::now();
        engine.Frame(kStep);
        stepMs.push_back(std::chrono::duration<double, std::milli>(ClockT::now() - t0).count());
        const double now = engine.GetClock().GameTime();
        // The count rises through launch events during Frame, so it is read after each one. The
        // control is let go once, and from then on the loop looks for its end.
        if (holding && result.launched >= options.balls) {
            launcher->ClickExit();
            holding = false;
        }
        if (frame % kSweepEvery == 0) Sweep(scene, tracker, now, options.ballBoundSeconds);
        if (holding) continue;
        // Balls off the table are not enough: winnings still waiting in winBuf would be missing
        // from the credits.
        const bool empty = tracker.alive.empty() && session.state.smartBall.winBuf == 0;
        if (!empty) {
            // One frame that is not empty starts the wait anew. Empty from 100 s on, the run ends
            // at about 103 s.
            emptySince = -1.0;
        } else if (emptySince < 0.0) {
            emptySince = now;
        } else if (now - emptySince >= kSettleSeconds) {
            break;
        }
        // Ends a run whose table never settles, as when the bound is longer than this wait; the
        // balls still followed then become neverDrained.
        if (now - tracker.lastLaunch > kGiveUpAfterLast) break;
    }
    result.neverDrained = static_cast<int>(tracker.alive.size());

    const int64_t change = static_cast<int64_t>(session.state.wallet.Balance()) - startCoins;
    // At bet 2, with 100 launched and 85 credited, the balance must have changed by (85 - 100) * 2
    // = -30. The second test catches won balls that were never credited.
    result.coinsAddUp = change == (result.credited - result.launched) * static_cast<int64_t>(options.bet) && result.credited == result.won;
    result.returnPerBall = result.launched ? static_cast<double>(result.credited) / result.launched : 0.0;
    // Only drained balls have a time here; those Sweep took off are left out of the mean, the
    // percentile and the longest.
    if (!tracker.ballSeconds.empty()) {
        double sum = 0.0;
        for (double s : tracker.ballSeconds) sum += s;
        result.meanBallSeconds = sum / static_cast<double>(tracker.ballSeconds.size());
        result.p99BallSeconds = Percentile(tracker.ballSeconds, 0.99);
        result.maxBallSeconds = *std::max_element(tracker.ballSeconds.begin(), tracker.ballSeconds.end());
    }
    if (!stepMs.empty()) {
        double sum = 0.0;
        for (double v : stepMs) sum += v;
        result.meanStepMs = sum / static_cast<double>(stepMs.size());
        result.worstStepMs = *std::max_element(stepMs.begin(), stepMs.end());
    }
    if (out) Print(out, options, result);

    engine.Quit();
    // The engine and the tracker are destroyed before the session, which was made first, so the
    // log must let go of the clock and the sink while both still exist.
    session.events.AttachClock(nullptr);
    session.events.Close();
    return result;
}

}  // namespace game
