/*
 * Runs the bingo chance machine headless and measures where its balls end up and how long that
 * takes. LabRun owns the engine, BuildLabScene puts either a BallDropLab or a LotteryLab into its
 * scene, and RunToEnd steps frames until that lab raises its done flag. The drop lab fills one
 * BallRecord per ball through PocketProbe and See, and Summarise turns the records into a report.
 * The lottery lab keeps durations and a grade-up table that RunBingoLab prints itself. Results
 * live in scene components, so they must be read before the LabRun is destroyed.
 */
#include "game/lab/bingo_lab.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/bingo.hpp"
#include "game/lab/lab_stats.hpp"
#include "game/lab/tap_probe.hpp"
#include "game/lottery/bingo_chance_lottery.hpp"
#include "game/lottery/bingo_chance_pocket.hpp"
#include "game/lottery/bingo_chance_wheel.hpp"
#include "game/lottery/bingo_machine_desc.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/bingo_objects.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"

namespace game::lab {

namespace {

namespace bm = bingo_machine;

// A ball is at rest once it has sat in a pocket moving with the wheel for half a second.
constexpr float kRestSpeed = 0.05f;
constexpr int kRestSteps = 25;
// 720 steps at half a degree each. Both labs scale their waits by it.
constexpr int kWheelTurnSteps = static_cast<int>(360.0f / bm::WHEEL_STEP_DEGREES);
// Half a degree per 0.02 s step is 25 degrees, about 0.44 rad, a second. It must match the wheel's
// real motion, or a ball riding in a pocket would never read as slow in See.
const float kWheelSpin = glm::radians(bm::WHEEL_STEP_DEGREES) / eng::Clock::kStep;  // rad/s about +y

// Negative times mean the event never came and restPocket 0 means no rest. Summarise relies on
// these defaults to keep such balls out of the spreads and the pocket counts.
struct BallRecord {
    std::vector<int32_t> pockets;  // distinct pocket triggers touched, in order
    double firstEntry = -1.0;      // seconds after the drop
    double settled = -1.0;
    int32_t restPocket = 0;
    bool escaped = false;
    bool stuck = false;
};

// Rides on a ball and notes the pocket triggers it touches.
class PocketProbe : public eng::ComponentOf<PocketProbe> {
public:
    // Points into BallDropLab::records. While it is null, trigger contacts are ignored.
    BallRecord* record = nullptr;
    double droppedAt = 0.0;
    void OnTriggerEnter(eng::GameObject& other) override {
        const BingoChancePocket* pocket = other.GetComponent<BingoChancePocket>();
        if (!record || !pocket) return;
        if (record->firstEntry < 0.0) record->firstEntry = Time().GameTime() - droppedAt;
        // Touching the same pocket again adds nothing, so a size above one means different
        // pockets.
        if (std::find(record->pockets.begin(), record->pockets.end(), pocket->pocketType) == record->pockets.end())
            record->pockets.push_back(pocket->pocketType);
    }
};

// Where a ball is, seen from the turning wheel.
struct WheelView {
    eng::vec3 local{0.0f};  // in the wheel's frame
    float relativeSpeed = 0.0f;
    int32_t pocket = 0;     // the pocket whose sector it is over
    bool inPocket = false;  // down between the dividers, below the lip
    bool outside = false;   // beyond the wall below its top: out of the machine
};

// Position is judged in the wheel's frame, where the pockets stand still, but speed in world space
// with the wheel's own motion taken off. A ball without a body counts as having zero world
// velocity.
WheelView See(const eng::GameObject& ball, const eng::GameObject& wheel) {
    WheelView view;
    const eng::vec3 offset = ball.Position() - bm::CENTER;
    view.local = glm::inverse(wheel.Rotation()) * offset;
    const eng::vec3 v = ball.Body() ? ball.Body()->Velocity() : eng::vec3(0.0f);
    // Velocity of a point fixed to the wheel at the ball's place: spin cross offset, so it grows
    // with the distance from the axis.
    const eng::vec3 carried = glm::cross(eng::vec3(0.0f, kWheelSpin, 0.0f), offset);
    view.relativeSpeed = glm::length(v - carried);
    const float radial = std::sqrt(view.local.x * view.local.x + view.local.z * view.local.z);
    const float degrees = glm::degrees(std::atan2(view.local.z, view.local.x));
    // Rounding centres each sector on its pocket's angle. The remainder keeps its sign, so angles
    // before the first pocket need the correction below: with eight pockets, -3 becomes 5, which
    // is pocket 6.
    int sector = static_cast<int>(std::lround((degrees - bm::FIRST_POCKET_ANGLE) / bm::POCKET_ANGLE)) % bm::POCKETS;
    if (sector < 0) sector += bm::POCKETS;
    view.pocket = sector + 1;
    // A straight-sided ring with its corners at RING_RADIUS comes closest to the centre at the
    // middle of each side; this is that distance.
    const float apothem = bm::RING_RADIUS * std::cos(glm::radians(0.5f * bm::POCKET_ANGLE));
    view.inPocket = radial > bm::HUB_RADIUS && radial < apothem && view.local.y < bm::BALL_RADIUS + 0.12f;
    // Either past the wall and below its top, or fallen more than 0.5 below the centre at any
    // radius. A ball above the wall's top is not yet counted as out.
    view.outside = (radial > bm::WALL_RADIUS + 0.2f && view.local.y < bm::WALL_TOP - 0.05f) || view.local.y < -0.5f;
    return view;
}

// Drops the balls one after another and follows each to rest.
class BallDropLab : public eng::ComponentOf<BallDropLab> {
public:
    int balls = 0;
    uint64_t seed = 1;
    BallSpacing spacing = BallSpacing::Random;
    eng::GameObject* wheel = nullptr;
    eng::GameObject* ballTemplate = nullptr;
    std::vector<BallRecord> records;
    bool done = false;

    void Start() override { StartSequence(Run()); }

private:
    eng::Task<> Run() {
        // A generator of the lab's own, derived from the seed, so the same seed repeats the same
        // waits.
        eng::Random pauses(seed * 7919u + 17u);
        // Sized once, before the first drop: each probe and FollowOne hold a reference into this
        // vector, which a later growth would invalidate.
        records.resize(static_cast<size_t>(balls));
        const uint64_t firstDrop = Time().step;
        for (int i = 0; i < balls; ++i) {
            int wait = pauses.Range(0, kWheelTurnSteps);
            if (spacing == BallSpacing::EveryWheelPosition) {
                // Ball i meets the wheel i half-degree steps further round than the first did.
                const uint64_t turns = Time().step - firstDrop - static_cast<uint64_t>(i % kWheelTurnSteps);
                // Waits for the next step whose distance from firstDrop is i modulo 720. For ball
                // 3 at 1000 steps, turns is 997, the remainder 277 and the wait 443, which gives
                // step 1443 = 2 * 720 + 3. The outer remainder turns a full-turn wait into none.
                // The subtraction cannot go below zero, because each earlier ball took at least 25
                // steps.
                wait = static_cast<int>((kWheelTurnSteps - turns % kWheelTurnSteps) % kWheelTurnSteps);
            }
            for (; wait > 0; --wait) co_await eng::NextStep();
            co_await FollowOne(records[static_cast<size_t>(i)]);
        }
        done = true;
    }

    // Follows one ball until it has been calm for kRestSteps steps in a row or its time is up,
    // then logs and destroys it. Run awaits this, so there is one ball on the wheel at a time.
    eng::Task<> FollowOne(BallRecord& record) {
        eng::GameObject& ball = GetScene().Instantiate(*ballTemplate, bm::SPAWN_POINT, ballTemplate->LocalRotation());
        auto& probe = ball.AddComponent<PocketProbe>();
        probe.record = &record;
        probe.droppedAt = Time().GameTime();
        const double droppedAt = probe.droppedAt;
        int calm = 0;
        double calmSince = 0.0;
        for (;;) {
            co_await eng::NextStep();
            const double elapsed = Time().GameTime() - droppedAt;
            const WheelView view = See(ball, *wheel);
            // The flag stays set and the ball is still followed, so the same ball can be listed as
            // both escaped and stuck.
            if (view.outside) record.escaped = true;
            if (view.inPocket && view.relativeSpeed < kRestSpeed) {
                if (calm++ == 0) calmSince = elapsed;
                if (calm >= kRestSteps) {
                    // The start of the calm spell, not its end: a ball calm from 6.00 s is
                    // confirmed at 6.48 s but recorded as 6.00.
                    record.settled = calmSince;
                    record.restPocket = view.pocket;
                    break;
                }
            } else {
                calm = 0;
            }
            // Tested after the rest check, so a ball that completes its rest in this very step
            // still counts as settled.
            if (elapsed > BINGO_GIVE_UP_SECONDS) {
                record.stuck = true;
                break;
            }
        }
        // A stuck ball is logged too, with pocket 0, and with -1 seconds if it touched no pocket.
        Ctx(*this).events.Record("lottery.ball").Str("machine", KindName(LotteryKind::BINGO_CHANCE)).Int("pocket", record.restPocket).Num("seconds", record.firstEntry);
        GetScene().Destroy(ball);
    }
};

// Plays whole bingo chances one after another, as the main lottery starts them.
class LotteryLab : public eng::ComponentOf<LotteryLab> {
public:
    int lotteries = 0;
    uint64_t seed = 1;
    BingoChanceLottery* machine = nullptr;
    std::vector<double> durations;
    // Grade-ups: the second ball's pocket (columns) against the first's (rows), pockets 1..8.
    std::vector<std::vector<int>> gradeUps = std::vector<std::vector<int>>(bm::POCKETS, std::vector<int>(bm::POCKETS, 0));
    std::optional<TapProbe> taps;  // the tap ray at each ball, from the machine's camera pose
    bool done = false;

    void Start() override { StartSequence(Run()); }
    void FixedUpdate() override {
        if (taps && !done) taps->Step(GetScene());
    }

private:
    static bool NoBallLeft(const eng::Scene& scene) { return scene.FindAllWithTag(Globals::TAG_LOTTERY_BALL).empty(); }

    eng::Task<> Run() {
        eng::Random pauses(seed * 7919u + 17u);
        eng::Scene* scene = &GetScene();
        // Holds the scene pointer by value, so the condition stays valid for as long as the wait
        // needs it.
        auto cleared = [scene] { return NoBallLeft(*scene); };
        for (int i = 0; i < lotteries; ++i) {
            for (int wait = pauses.Range(0, kWheelTurnSteps); wait > 0; --wait) co_await eng::NextStep();
            const double start = Time().GameTime();
            co_await machine->PlayLottery();
            // Taken before the wait for the balls to vanish, so the length covers the programme
            // alone.
            durations.push_back(Time().GameTime() - start);
            const BingoChanceLottery::ChanceRecord& drawn = machine->LastChance();
            // A chance without two valid pockets adds no entry. First pocket 3 and second pocket 5
            // count in gradeUps[2][4].
            if (drawn.secondPocket >= 1 && drawn.secondPocket <= bm::POCKETS && drawn.firstPocket >= 1 && drawn.firstPocket <= bm::POCKETS)
                ++gradeUps[static_cast<size_t>(drawn.firstPocket - 1)][static_cast<size_t>(drawn.secondPocket - 1)];
            // The used balls shrink away after the programme has ended, while the camera turns home.
            co_await eng::WaitUntil(cleared);
        }
        done = true;
    }
};

// Exactly one pointer is set once the scene is built, and it tells which lab runs. The scene owns
// the components.
struct LabScene {
    BallDropLab* drops = nullptr;
    LotteryLab* lotteries = nullptr;
};

// The context goes in first, as FollowOne reaches the event log through it. The lab fields are
// filled after AddComponent and must be complete before the lab's Start runs.
void BuildLabScene(eng::Scene& scene, GameSession& session, const MachineLabOptions& options, BallSpacing spacing,
                   LabScene& made) {
    InstallGameContext(scene, session);
    // Lotteries take precedence: with both counts above zero no separate balls are dropped.
    if (options.lotteries > 0) {
        const BingoMachineObjects bingo = AddBingoMachine(scene);
        auto& lab = scene.CreateObject("BingoLab").AddComponent<LotteryLab>();
        lab.lotteries = options.lotteries;
        lab.seed = options.seed;
        lab.machine = bingo.machine;
        lab.taps.emplace(scene, LotteryKind::BINGO_CHANCE);
        made.lotteries = &lab;
        return;
    }
    const machine::BuiltMachine built = machine::BuildMachine(scene, bm::BingoChanceMachineDesc());
    auto& lab = scene.CreateObject("BingoLab").AddComponent<BallDropLab>();
    lab.balls = options.balls;
    lab.seed = options.seed;
    lab.spacing = spacing;
    lab.wheel = &built.Object(bm::WHEEL_PART);
    lab.ballTemplate = &built.Object(bm::BALL_TEMPLATE);
    made.drops = &lab;
}

// The lists of faults overlap, and Faults() adds up their sizes, so one ball can count more than
// once.
BingoBallsReport Summarise(const BallDropLab& lab) {
    BingoBallsReport report;
    report.counts.assign(bm::POCKETS, 0);
    std::vector<double> entries, settles;
    for (size_t i = 0; i < lab.records.size(); ++i) {
        const BallRecord& r = lab.records[i];
        const int ball = static_cast<int>(i) + 1;
        if (r.stuck) report.stuck.push_back(ball);
        if (r.escaped) report.escaped.push_back(ball);
        if (r.pockets.size() > 1) report.twoPockets.push_back(ball);
        // Also catches a ball that rests without having touched a trigger. A ball that touched 3
        // and then rested in 4 is listed here and under twoPockets.
        if (!r.stuck && (r.pockets.size() != 1 || r.pockets[0] != r.restPocket)) report.mismatched.push_back(ball);
        if (r.restPocket >= 1) ++report.counts[static_cast<size_t>(r.restPocket - 1)];
        if (r.firstEntry >= 0.0) entries.push_back(r.firstEntry);
        if (r.settled >= 0.0) settles.push_back(r.settled);
    }
    report.fairness = ChiSquareUniform(report.counts);
    report.firstEntry = SpreadOf(entries);
    report.atRest = SpreadOf(settles);
    return report;
}

void PrintBalls(const BingoBallsReport& report, std::FILE* out) {
    std::fprintf(out, "pocket ");
    for (int p = 1; p <= bm::POCKETS; ++p) std::fprintf(out, "%6d", p);
    std::fprintf(out, "\nballs  ");
    for (int c : report.counts) std::fprintf(out, "%6d", c);
    const ChiSquare& chi = report.fairness;
    std::fprintf(out, "\nchi-square against equal pockets: %.2f with %d degrees of freedom, p = %.4f\n", chi.statistic,
                 chi.degreesOfFreedom, chi.p);
    const Spread& entry = report.firstEntry;
    const Spread& rest = report.atRest;
    std::fprintf(out, "first pocket entry after the drop (s): min %.2f, median %.2f, max %.2f\n", entry.min, entry.median, entry.max);
    std::fprintf(out, "at rest in a pocket after the drop (s): min %.2f, median %.2f, max %.2f\n", rest.min, rest.median, rest.max);
    // Prints the full count but at most 12 ball numbers: two balls give "2 (balls 5, 9)", none
    // gives just "0", and 13 or more end in an ellipsis.
    auto list = [out](const char* what, const std::vector<int>& balls) {
        std::fprintf(out, "%s: %zu", what, balls.size());
        for (size_t k = 0; k < balls.size() && k < 12; ++k) std::fprintf(out, "%s%d", k ? ", " : " (balls ", balls[k]);
        std::fprintf(out, "%s\n", balls.empty() ? "" : (balls.size() > 12 ? ", ...)" : ")"));
    };
    // The 30 s is plain text; change it together with BINGO_GIVE_UP_SECONDS.
    list("stuck (no rest within 30 s)", report.stuck);
    list("escaped the machine", report.escaped);
    list("touched two pockets", report.twoPockets);
    list("rested elsewhere than the pocket it touched", report.mismatched);
}

// A headless engine with the game's physics and a scene holding only the machine and a lab.
struct LabRun {
    LabRun(const MachineLabOptions& options, GameSession& s, BallSpacing spacing = BallSpacing::Random)
        : session(s), engine(Config(options.seed)) {
        session.events.AttachClock(&engine.GetClock());
        DefineGamePhysics(engine);
        // The machine plays while the main lottery holds the table frozen, at its solver setting.
        engine.SetSolverIterations(MainLotManager::FROZEN_SOLVER_ITERATIONS);
        // The builder captures this and writes to made, so a LabRun must stay at its address while
        // the engine can build the scene.
        engine.RegisterScene("BingoLab", [this, options, spacing](eng::Scene& scene) {
            BuildLabScene(scene, session, options, spacing, made);
        });
        engine.LoadScene("BingoLab");
    }
    // The session may outlive this run, while the clock it was given belongs to the engine, so the
    // pointer is withdrawn before the engine goes.
    ~LabRun() {
        engine.Quit();
        session.events.AttachClock(nullptr);
    }
    void RunToEnd() {
        const auto t0 = std::chrono::steady_clock::now();
        // False while neither pointer is set, so frames keep running until the scene has been
        // built.
        auto finished = [this] { return made.drops ? made.drops->done : (made.lotteries && made.lotteries->done); };
        while (!finished()) engine.Frame(0.1f);
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double MsPerStep() const {
        const uint64_t steps = engine.GetClock().step;
        return steps ? 1000.0 * wallSeconds / static_cast<double>(steps) : 0.0;
    }
    static eng::EngineConfig Config(uint64_t seed) {
        eng::EngineConfig config;
        config.seed = seed;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        return config;
    }

    GameSession& session;  // outlives the engine's scenes
    eng::Engine engine;
    // Already initialised when the constructor body loads the scene, so the builder can fill it
    // even during that call.
    LabScene made;
    double wallSeconds = 0.0;
};

}  // namespace

// Sets no lottery count and then dereferences made.drops, so the default of
// MachineLabOptions::lotteries has to stay at zero or below.
BingoBallsReport DropBingoBalls(int balls, uint64_t seed, BallSpacing spacing) {
    MachineLabOptions options;
    options.machine = "bingo";
    options.balls = balls;
    options.seed = seed;
    GameSession session;
    LabRun run(options, session, spacing);
    run.RunToEnd();
    BingoBallsReport report = Summarise(*run.made.drops);
    report.steps = run.engine.GetClock().step;
    report.msPerStep = run.MsPerStep();
    return report;
}

// Returns 2 when nothing was asked for, 1 when a drop run has faults and 0 otherwise. A lottery
// run sets no faults, so its figures don't affect the result.
int RunBingoLab(const MachineLabOptions& options, GameSession& session, std::FILE* out) {
    if (options.balls <= 0 && options.lotteries <= 0) {
        std::fprintf(stderr, "coin-carnival: the bingo lab wants --balls N or --lotteries N\n");
        return 2;
    }
    LabRun run(options, session);
    run.RunToEnd();
    const eng::Clock& clock = run.engine.GetClock();
    int faults = 0;
    if (run.made.drops) {
        std::fprintf(out, "bingo machine lab: %d balls, seed %llu\n", options.balls, static_cast<unsigned long long>(options.seed));
        const BingoBallsReport report = Summarise(*run.made.drops);
        PrintBalls(report, out);
        faults = report.Faults();
    } else {
        const LotteryLab& lab = *run.made.lotteries;
        const Spread d = SpreadOf(lab.durations);
        std::fprintf(out, "bingo machine lab: %d bingo chances, seed %llu\n", options.lotteries, static_cast<unsigned long long>(options.seed));
        std::fprintf(out, "lottery length (s): min %.2f, median %.2f, max %.2f\n", d.min, d.median, d.max);
        // Read from the caller's session, so anything it already held before the run is included.
        std::fprintf(out, "coins owed %d, lotteries queued %zu\n", session.state.globals.GetTotalWin(),
                     session.state.globals.GetLottaryAll().size());
        if (lab.taps) std::fputs(TapShareLine(lab.taps->Share()).c_str(), out);
        int gradeUpCount = 0;
        std::fprintf(out, "grade-ups, second ball's pocket (across) by the first's (down):\n      ");
        for (int p = 1; p <= bm::POCKETS; ++p) std::fprintf(out, "%5d", p);
        std::fprintf(out, "\n");
        for (int first = 0; first < bm::POCKETS; ++first) {
            std::fprintf(out, "  %d   ", first + 1);
            for (int c : lab.gradeUps[static_cast<size_t>(first)]) {
                std::fprintf(out, "%5d", c);
                gradeUpCount += c;
            }
            std::fprintf(out, "\n");
        }
        // Tests whether the second ball's pocket depends on the first's; a small p speaks for a
        // link between them.
        const ChiSquare independence = ChiSquareIndependence(lab.gradeUps);
        std::fprintf(out, "grade-ups %d; chi-square of independence: %.2f with %d degrees of freedom, p = %.4f\n",
                     gradeUpCount, independence.statistic, independence.degreesOfFreedom, independence.p);
    }
    std::fprintf(out, "%.0f s of game time in %llu physics steps, %.3f ms per step\n", clock.GameTime(),
                 static_cast<unsigned long long>(clock.step), run.MsPerStep());
    return faults == 0 ? 0 : 1;
}

}  // namespace game::lab
