// The coin table: a pile of coins on an 8 x 10 table under a sweeping pusher, the load that decides
// whether a coin pusher plays smoothly. BM_CoinTable runs our physics world through its interface;
// BM_CoinTablePlainBullet runs the same scene on a Bullet world at its defaults, for comparison.
// One benchmark iteration is one 0.02 s step. After the timed steps the pusher stops and the pile is
// left alone; the quality counters come from that resting pile and are measured here, from the
// poses alone, so both worlds are judged by the same ruler:
//   deepest_pen    deepest overlap of a coin with another coin or the table, walls and pusher (m)
//   deepest_tilt   angle between the two coins of that deepest overlap (degrees; -1 for a box), which
//                  tells which contact case let it sink
//   deep_contacts  overlapping pairs deeper than 1 cm
//   rest_speed     mean speed of the coins on the table, from their positions step to step (m/s)
// put_back counts the coins per timed step that fell off the front and were put back on the pile;
// our world also reports, per timed step, its awake and frozen coins and collide_ms and solve_ms
// (where the time went).
// The second argument is the pile's seed: it draws the initial pile and the put-back spots. A
// resting pile is chaotic (at 1,000 coins four seeds froze 532 to 756 coins and left the deepest
// overlap anywhere from 1.3 to 3.8 cm), so a change that alters the simulation is judged by the
// median over the seeds, never by one run. Seed 1 is the pile every earlier figure was taken on.
// At the end the console prints, per coin count, the median over the seeds with their range, and
// plain Bullet's time over our median time at each count both ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/physics_world.hpp"

namespace {

using eng::phys::BodyDesc;
using eng::phys::BodyId;
using eng::phys::BodyType;
using eng::phys::Shape;

// The scene, fixed so that figures compare across changes.
constexpr float kStep = 0.02f;
constexpr float kGravity = -20.0f;
constexpr int kSettleSteps = 1500;
constexpr int kTimedSteps = 334;      // two pusher strokes
constexpr int kRestSteps = 150;       // pusher stopped, before measuring
constexpr int kMeasureSteps = 50;     // over which the resting speed is averaged
constexpr float kCoinRadius = 0.28f;
constexpr float kCoinHalfHeight = 0.05f;
constexpr float kCoinMass = 1.0f;
constexpr float kCoinFriction = 0.5f;
constexpr float kCoinBounciness = 0.1f;
constexpr float kTableHalfX = 4.0f;
constexpr float kTableHalfZ = 5.0f;
constexpr float kFallenY = -1.0f;
const btVector3 kPusherHalf(3.98f, 0.15f, 2.0f);

float PusherZ(int step) {
    return -4.28f + 0.72f * std::sin(2.0f * 3.14159265f * static_cast<float>(step) / 167.0f);
}

struct Box {
    btVector3 center;
    btVector3 half;
};

// Table top at y = 0, side walls, a back wall above the pusher's top that sweeps coins off it, and
// an open front edge at z = +5.
std::vector<Box> StaticBoxes() {
    return {
        {{0, -0.5f, 0}, {kTableHalfX, 0.5f, kTableHalfZ}},
        {{-kTableHalfX - 0.1f, 1.0f, -1.25f}, {0.1f, 1.0f, 6.25f}},
        {{kTableHalfX + 0.1f, 1.0f, -1.25f}, {0.1f, 1.0f, 6.25f}},
        {{0, 1.16f, -5.25f}, {kTableHalfX, 0.84f, 0.25f}},
    };
}

// A small deterministic generator, so both worlds get the same pile on every build.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Uniform(float a, float b) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return a + (b - a) * static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t state_;
};

// A pile seed picks two streams: one for the initial pile, one for the put-back spots. Seed 1 gives
// streams 1 and 2, the pile the benchmark always had.
uint32_t InitialPileStream(uint32_t pileSeed) { return 2 * pileSeed - 1; }
uint32_t PutBackStream(uint32_t pileSeed) { return 2 * pileSeed; }

struct Pose {
    btVector3 position;
    btQuaternion rotation;
};

// The initial pile: layers of a 12 x 11 grid over the table in front of the pusher, each layer
// shifted by its own offset and every coin slightly tilted, so the layers fall onto each other
// unevenly and heap up instead of forming neat columns.
Pose InitialPose(int i, Rng& rng) {
    const int perLayer = 12 * 11;
    const int layer = i / perLayer;
    const int cell = i % perLayer;
    const float golden = 0.618034f;
    const float shiftX = 0.6f * (static_cast<float>(layer) * golden - std::floor(static_cast<float>(layer) * golden));
    const float shiftZ = 0.6f * (static_cast<float>(layer) * golden * golden -
                                 std::floor(static_cast<float>(layer) * golden * golden));
    const float x = -3.6f + shiftX + 0.6f * static_cast<float>(cell % 12) + rng.Uniform(-0.01f, 0.01f);
    const float z = -2.0f + shiftZ + 0.6f * static_cast<float>(cell / 12) + rng.Uniform(-0.01f, 0.01f);
    const float y = 0.1f + 0.2f * static_cast<float>(layer);
    const btVector3 axis(rng.Uniform(-1, 1), 0, rng.Uniform(-1, 1));
    const btQuaternion tilt = axis.length2() > 1e-6f ? btQuaternion(axis.normalized(), rng.Uniform(-0.14f, 0.14f))
                                                     : btQuaternion::getIdentity();
    return {btVector3(x, y, z), tilt};
}

// Where a fallen coin is put back: dropped flat onto the pile from above.
Pose RespawnPose(Rng& rng) {
    return {btVector3(rng.Uniform(-3.4f, 3.4f), 1.5f, rng.Uniform(-1.0f, 4.0f)), btQuaternion::getIdentity()};
}

// The two worlds behind one small face.
class CoinTable {
public:
    virtual ~CoinTable() = default;
    virtual void Step(int step, bool pusherMoving) = 0;
    virtual int Coins() const = 0;
    virtual Pose CoinPose(int i) const = 0;
    virtual void PlaceCoin(int i, const Pose& pose) = 0;
    virtual float PusherZNow() const = 0;
    virtual eng::phys::StepStats Stats() const { return {}; }
};

class EngineTable final : public CoinTable {
public:
    EngineTable(int coins, uint32_t pileSeed) : world_(eng::phys::CreateBulletWorld()) {
        world_->SetGravity({0, kGravity, 0});
        for (const Box& b : StaticBoxes()) {
            BodyDesc d;
            d.type = BodyType::Static;
            d.shape = Shape::MakeBox({b.half.x(), b.half.y(), b.half.z()});
            d.position = {b.center.x(), b.center.y(), b.center.z()};
            world_->CreateBody(d);
        }
        BodyDesc pusher;
        pusher.type = BodyType::Kinematic;
        pusher.shape = Shape::MakeBox({kPusherHalf.x(), kPusherHalf.y(), kPusherHalf.z()});
        pusher.position = {0, kPusherHalf.y(), PusherZ(0)};
        pusher_ = world_->CreateBody(pusher);
        const eng::phys::ShapePtr coin = Shape::MakeCylinder(kCoinRadius, kCoinHalfHeight);
        Rng rng(InitialPileStream(pileSeed));
        for (int i = 0; i < coins; ++i) {
            const Pose p = InitialPose(i, rng);
            BodyDesc d;
            d.shape = coin;
            d.mass = kCoinMass;
            d.friction = kCoinFriction;
            d.bounciness = kCoinBounciness;
            d.position = {p.position.x(), p.position.y(), p.position.z()};
            d.rotation = glm::quat(p.rotation.w(), p.rotation.x(), p.rotation.y(), p.rotation.z());
            coins_.push_back(world_->CreateBody(d));
        }
    }
    void Step(int step, bool pusherMoving) override {
        if (pusherMoving) world_->MovePosition(pusher_, {0, kPusherHalf.y(), PusherZ(step + 1)});
        world_->Step(kStep);
    }
    int Coins() const override { return static_cast<int>(coins_.size()); }
    Pose CoinPose(int i) const override {
        const glm::vec3 p = world_->GetPosition(coins_[static_cast<size_t>(i)]);
        const glm::quat q = world_->GetRotation(coins_[static_cast<size_t>(i)]);
        return {btVector3(p.x, p.y, p.z), btQuaternion(q.x, q.y, q.z, q.w)};
    }
    void PlaceCoin(int i, const Pose& pose) override {
        const BodyId id = coins_[static_cast<size_t>(i)];
        const btQuaternion& q = pose.rotation;
        world_->SetPose(id, {pose.position.x(), pose.position.y(), pose.position.z()}, glm::quat(q.w(), q.x(), q.y(), q.z()));
        world_->SetLinearVelocity(id, {0, 0, 0});
        world_->SetAngularVelocity(id, {0, 0, 0});
    }
    float PusherZNow() const override { return world_->GetPosition(pusher_).z; }
    eng::phys::StepStats Stats() const override { return world_->Stats(); }

private:
    std::unique_ptr<eng::phys::World> world_;
    BodyId pusher_;
    std::vector<BodyId> coins_;
};

class PlainBulletTable final : public CoinTable {
public:
    PlainBulletTable(int coins, uint32_t pileSeed)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_),
          coinShape_(btVector3(kCoinRadius, kCoinHalfHeight, kCoinRadius)), pusherShape_(kPusherHalf) {
        world_.setGravity(btVector3(0, kGravity, 0));
        for (const Box& b : StaticBoxes()) {
            boxShapes_.push_back(std::make_unique<btBoxShape>(b.half));
            AddBody(0, boxShapes_.back().get(), btTransform(btQuaternion::getIdentity(), b.center), 0.5f, 0);
        }
        pusher_ = AddBody(0, &pusherShape_, PusherTransform(0), 0.5f, 0);
        pusher_->setCollisionFlags(pusher_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher_->setActivationState(DISABLE_DEACTIVATION);
        Rng rng(InitialPileStream(pileSeed));
        for (int i = 0; i < coins; ++i) {
            const Pose p = InitialPose(i, rng);
            coins_.push_back(AddBody(kCoinMass, &coinShape_, btTransform(p.rotation, p.position), kCoinFriction, kCoinBounciness));
        }
    }
    ~PlainBulletTable() override {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    void Step(int step, bool pusherMoving) override {
        if (pusherMoving) pusher_->setWorldTransform(PusherTransform(step + 1));
        world_.stepSimulation(kStep, 1, kStep);
    }
    int Coins() const override { return static_cast<int>(coins_.size()); }
    Pose CoinPose(int i) const override {
        const btTransform& t = coins_[static_cast<size_t>(i)]->getWorldTransform();
        return {t.getOrigin(), t.getRotation()};
    }
    void PlaceCoin(int i, const Pose& pose) override {
        btRigidBody* b = coins_[static_cast<size_t>(i)];
        b->setWorldTransform(btTransform(pose.rotation, pose.position));
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->activate(true);
    }
    float PusherZNow() const override { return pusher_->getWorldTransform().getOrigin().z(); }

private:
    static btTransform PusherTransform(int step) {
        return btTransform(btQuaternion::getIdentity(), btVector3(0, kPusherHalf.y(), PusherZ(step)));
    }
    btRigidBody* AddBody(float mass, btCollisionShape* shape, const btTransform& t, float friction, float restitution) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = t;
        info.m_friction = friction;
        info.m_restitution = restitution;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btCylinderShape coinShape_;
    btBoxShape pusherShape_;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* pusher_ = nullptr;
    std::vector<btRigidBody*> coins_;
};

// Overlaps measured on exact (margin-free) shapes with GJK/EPA, independent of either world.
class OverlapRuler {
public:
    OverlapRuler() : coin_(btVector3(kCoinRadius, kCoinHalfHeight, kCoinRadius)) {
        coin_.setMargin(0);
        for (const Box& b : StaticBoxes()) AddBox(b);
        pusherBox_ = static_cast<int>(boxes_.size());
        AddBox({btVector3(0, kPusherHalf.y(), 0), kPusherHalf});
    }
    struct Result {
        float deepest = 0;
        float deepestTilt = -1;
        int deep = 0;
    };
    Result Measure(const CoinTable& table) {
        Result r;
        std::vector<btTransform> poses;
        for (int i = 0; i < table.Coins(); ++i) {
            const Pose p = table.CoinPose(i);
            poses.emplace_back(p.rotation, p.position);
        }
        auto note = [&r](float depth, float tilt) {
            if (depth > r.deepest) {
                r.deepest = depth;
                r.deepestTilt = tilt;
            }
            if (depth > 0.01f) ++r.deep;
        };
        // Coins against coins, through a uniform grid of cells one coin across.
        const float cell = 2 * kCoinRadius + 0.01f;
        std::unordered_map<int64_t, std::vector<int>> grid;
        auto key = [cell](int x, int y, int z) {
            return (static_cast<int64_t>(x) * 1000003 + y) * 1000003 + z;
        };
        auto cellOf = [cell](float v) { return static_cast<int>(std::floor(v / cell)); };
        for (int i = 0; i < static_cast<int>(poses.size()); ++i) {
            const btVector3& o = poses[static_cast<size_t>(i)].getOrigin();
            grid[key(cellOf(o.x()), cellOf(o.y()), cellOf(o.z()))].push_back(i);
        }
        for (int i = 0; i < static_cast<int>(poses.size()); ++i) {
            const btVector3& o = poses[static_cast<size_t>(i)].getOrigin();
            const int cx = cellOf(o.x()), cy = cellOf(o.y()), cz = cellOf(o.z());
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto it = grid.find(key(cx + dx, cy + dy, cz + dz));
                        if (it == grid.end()) continue;
                        for (int j : it->second) {
                            if (j <= i) continue;
                            const btTransform& a = poses[static_cast<size_t>(i)];
                            const btTransform& b = poses[static_cast<size_t>(j)];
                            if ((a.getOrigin() - b.getOrigin()).length2() > cell * cell) continue;
                            const btScalar cosTilt = std::abs(a.getBasis().getColumn(1).dot(b.getBasis().getColumn(1)));
                            note(Depth(coin_, a, coin_, b), std::acos(std::min(btScalar(1), cosTilt)) * 57.2957795f);
                        }
                    }
        }
        // Coins against the table, walls and pusher.
        for (const btTransform& a : poses) {
            for (size_t k = 0; k < boxes_.size(); ++k) {
                btTransform t(btQuaternion::getIdentity(), boxCenters_[k]);
                if (static_cast<int>(k) == pusherBox_) t.setOrigin(btVector3(0, kPusherHalf.y(), table.PusherZNow()));
                const btVector3 d = a.getOrigin() - t.getOrigin();
                const btVector3& h = boxes_[k]->getHalfExtentsWithMargin();
                if (std::abs(d.x()) > h.x() + kCoinRadius || std::abs(d.y()) > h.y() + kCoinRadius ||
                    std::abs(d.z()) > h.z() + kCoinRadius)
                    continue;
                note(Depth(coin_, a, *boxes_[k], t), -1);
            }
        }
        return r;
    }

private:
    void AddBox(const Box& b) {
        boxes_.push_back(std::make_unique<btBoxShape>(b.half));
        boxes_.back()->setMargin(0);
        boxCenters_.push_back(b.center);
    }
    float Depth(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
        btGjkPairDetector gjk(&a, &b, &simplex_, &epa_);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = ta;
        input.m_transformB = tb;
        btPointCollector out;
        gjk.getClosestPoints(input, out, nullptr);
        return out.m_hasResult && out.m_distance < 0 ? -out.m_distance : 0.0f;
    }

    btCylinderShape coin_;
    std::vector<std::unique_ptr<btBoxShape>> boxes_;
    std::vector<btVector3> boxCenters_;
    int pusherBox_ = 0;
    btVoronoiSimplexSolver simplex_;
    btGjkEpaPenetrationDepthSolver epa_;
};

int PutBackFallen(CoinTable& table, Rng& rng) {
    int count = 0;
    for (int i = 0; i < table.Coins(); ++i) {
        if (table.CoinPose(i).position.y() < kFallenY) {
            table.PlaceCoin(i, RespawnPose(rng));
            ++count;
        }
    }
    return count;
}

// Mean speed of the coins on the table, from positions step to step, with the pusher stopped.
float RestingSpeed(CoinTable& table, int& step) {
    auto onTable = [](const btVector3& p) {
        return p.y() > -0.2f && std::abs(p.x()) < kTableHalfX && std::abs(p.z()) < kTableHalfZ;
    };
    std::vector<btVector3> before;
    for (int i = 0; i < table.Coins(); ++i) before.push_back(table.CoinPose(i).position);
    double sum = 0;
    long count = 0;
    for (int s = 0; s < kMeasureSteps; ++s) {
        table.Step(step++, false);
        for (int i = 0; i < table.Coins(); ++i) {
            const btVector3 now = table.CoinPose(i).position;
            const btVector3& was = before[static_cast<size_t>(i)];
            if (onTable(was) && onTable(now)) {
                sum += (now - was).length() / kStep;
                ++count;
            }
            before[static_cast<size_t>(i)] = now;
        }
    }
    return count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f;
}

template <typename Table>
void RunTable(benchmark::State& state, bool ours) {
    const int coins = static_cast<int>(state.range(0));
    const auto pileSeed = static_cast<uint32_t>(state.range(1));
    Table table(coins, pileSeed);
    Rng rng(PutBackStream(pileSeed));
    int step = 0;
    for (; step < kSettleSteps; ++step) {
        table.Step(step, true);
        PutBackFallen(table, rng);
    }
    double awake = 0, frozen = 0, collisionMs = 0, solverMs = 0, putBack = 0;
    long measured = 0;
    for (auto _ : state) {
        table.Step(step, true);
        ++step;
        putBack += PutBackFallen(table, rng);
        const eng::phys::StepStats s = table.Stats();
        awake += s.awakeBodies;
        frozen += s.frozenBodies;
        collisionMs += s.collisionMs;
        solverMs += s.solverMs;
        ++measured;
    }
    // The quality phase comes after the timed loop, so it is not timed: the pusher stops and the
    // pile is left alone.
    for (int s = 0; s < kRestSteps; ++s) table.Step(step++, false);
    const float speed = RestingSpeed(table, step);
    OverlapRuler ruler;
    const OverlapRuler::Result overlap = ruler.Measure(table);
    state.counters["deepest_pen"] = overlap.deepest;
    state.counters["deepest_tilt"] = overlap.deepestTilt;
    state.counters["deep_contacts"] = overlap.deep;
    state.counters["rest_speed"] = speed;
    state.counters["put_back"] = putBack / static_cast<double>(std::max(1L, measured));  // coins per step
    if (ours) {
        state.counters["awake"] = awake / static_cast<double>(std::max(1L, measured));
        state.counters["frozen"] = frozen / static_cast<double>(std::max(1L, measured));
        state.counters["collide_ms"] = collisionMs / static_cast<double>(std::max(1L, measured));
        state.counters["solve_ms"] = solverMs / static_cast<double>(std::max(1L, measured));
    }
}

// Gathers every run's figures by table and coin count, and at the end prints the median over the
// pile seeds with the range beside it, then plain Bullet's time over ours.
class SeedMedianReporter : public benchmark::ConsoleReporter {
public:
    SeedMedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();  // BM_Name/coins:N/seed:S/iterations:I
            const size_t at = name.find("/coins:");
            if (at == std::string::npos) continue;
            const int coins = std::atoi(name.c_str() + at + 7);
            Figures& f = (name.rfind("BM_CoinTable/", 0) == 0 ? ours_ : plain_)[coins];
            f["ms/step"].push_back(run.GetAdjustedCPUTime());  // in the benchmark's unit (ms)
            for (const char* counter : kSummarised) {
                auto it = run.counters.find(counter);
                if (it != run.counters.end()) f[counter].push_back(it->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Print("our world", ours_);
        Print("plain Bullet", plain_);
        for (const auto& [coins, plain] : plain_) {
            auto it = ours_.find(coins);
            if (it == ours_.end()) continue;
            const double oursMs = Median(it->second.at("ms/step"));
            const double plainMs = Median(plain.at("ms/step"));
            if (oursMs <= 0) continue;
            std::printf("plain Bullet / our world at %d coins: %.1f ms / %.2f ms = %.1fx (medians over %zu and %zu seeds)\n",
                        coins, plainMs, oursMs, plainMs / oursMs, plain.at("ms/step").size(),
                        it->second.at("ms/step").size());
        }
    }

private:
    using Figures = std::map<std::string, std::vector<double>>;
    static constexpr const char* kSummarised[] = {"awake",         "frozen",     "deepest_pen",
                                                  "deep_contacts", "rest_speed", "collide_ms"};

    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }
    static void Print(const char* what, const std::map<int, Figures>& byCoins) {
        for (const auto& [coins, figures] : byCoins) {
            std::printf("%s, %d coins, median [min, max] over %zu seeds:", what, coins, figures.at("ms/step").size());
            for (const auto& [name, values] : figures) {
                const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
                std::printf("  %s %.4g [%.4g, %.4g]", name.c_str(), Median(values), *lo, *hi);
            }
            std::printf("\n");
        }
    }

    std::map<int, Figures> ours_;
    std::map<int, Figures> plain_;
};

void BM_CoinTable(benchmark::State& state) { RunTable<EngineTable>(state, true); }
void BM_CoinTablePlainBullet(benchmark::State& state) { RunTable<PlainBulletTable>(state, false); }

// Coins, then pile seed: eight seeds up to 1,000 coins, four at 2,000 (a minute and a half each).
BENCHMARK(BM_CoinTable)
    ->ArgNames({"coins", "seed"})
    ->ArgsProduct({{250, 500, 1000}, {1, 2, 3, 4, 5, 6, 7, 8}})
    ->ArgsProduct({{2000}, {1, 2, 3, 4}})
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
// Plain Bullet takes about a minute per run at 1,000 coins, so it runs on seed 1 only: its time
// hardly depends on the pile.
BENCHMARK(BM_CoinTablePlainBullet)
    ->ArgNames({"coins", "seed"})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SeedMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
