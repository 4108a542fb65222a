// The compact contact solver against Bullet's own, on the same heap of coins shoved by a kinematic
// box: every pose and velocity must come out the same to the bit, step after step, for the solver
// modes the world uses and for Bullet's defaults; and a solve it does not model (an island with a
// joint) must fall back to Bullet's loop and still agree.
#include "engine/physics/bullet/contact_row_solver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng::phys::bt {
namespace {

struct Heap {
    explicit Heap(std::unique_ptr<btSequentialImpulseConstraintSolver> s, int solverMode, bool joint)
        : dispatcher(&config), solver(std::move(s)), world(&dispatcher, &broadphase, solver.get(), &config),
          coin(btVector3(0.28f, 0.05f, 0.28f)), floor(btVector3(4, 0.5f, 4)), pusher(btVector3(2, 0.15f, 0.3f)) {
        world.setGravity(btVector3(0, -20, 0));
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_numIterations = 10;
        if (solverMode >= 0) {
            info.m_warmstartingFactor = 1;
            info.m_solverMode = solverMode;
        }
        Add(0, &floor, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        pusherBody = Add(0, &pusher, PusherAt(0));
        pusherBody->setCollisionFlags(pusherBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusherBody->setActivationState(DISABLE_DEACTIVATION);
        // Four layers of coins, each slightly tilted and shifted, falling onto each other.
        for (int i = 0; i < 48; ++i) {
            const int layer = i / 12, cell = i % 12;
            const btVector3 at(-1.5f + 0.6f * static_cast<float>(cell % 6) + 0.13f * static_cast<float>(layer),
                               0.1f + 0.25f * static_cast<float>(layer),
                               -0.3f + 0.6f * static_cast<float>(cell / 6) + 0.07f * static_cast<float>(layer));
            const btQuaternion tilt(btVector3(1, 0, static_cast<float>(i % 5) - 2).normalized(),
                                    0.02f * static_cast<float>(i % 7));
            coins.push_back(Add(1, &coin, btTransform(tilt, at)));
        }
        if (joint) {
            hinge = std::make_unique<btPoint2PointConstraint>(*coins[0], *coins[1], btVector3(0.3f, 0, 0),
                                                              btVector3(-0.3f, 0, 0));
            world.addConstraint(hinge.get());
        }
    }
    ~Heap() {
        if (hinge) world.removeConstraint(hinge.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    static btTransform PusherAt(int step) {
        return btTransform(btQuaternion::getIdentity(),
                           btVector3(0, 0.15f, -1.2f + 0.4f * std::sin(0.05f * static_cast<float>(step))));
    }
    btRigidBody* Add(float mass, btCollisionShape* shape, const btTransform& t) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform = t;
        ci.m_friction = 0.5f;
        ci.m_restitution = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Step(int step) {
        pusherBody->setWorldTransform(PusherAt(step + 1));
        world.stepSimulation(0.01f, 0, 0.01f);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    btDiscreteDynamicsWorld world;
    btCylinderShape coin;
    btBoxShape floor;
    btBoxShape pusher;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* pusherBody = nullptr;
    std::vector<btRigidBody*> coins;
    std::unique_ptr<btPoint2PointConstraint> hinge;
};

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }

TEST(ContactRowSolverTest, GivesBulletsResultsToTheBit) {
    constexpr int kWorldsModes = SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                                 SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION | SOLVER_USE_WARMSTARTING |
                                 SOLVER_SIMD;
    struct Case {
        std::string name;
        int solverMode;  // -1: Bullet's defaults
        bool joint;
        bool onlyCompact;  // whether every solve is expected to run the compact loop
    };
    const Case cases[] = {
        {"the world's solver modes", kWorldsModes, false, true},
        {"Bullet's defaults", -1, false, true},
        {"a joint in the world", kWorldsModes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heap bullet(std::make_unique<btSequentialImpulseConstraintSolver>(), c.solverMode, c.joint);
        auto* ours = new ContactRowSolver;
        Heap compact(std::unique_ptr<btSequentialImpulseConstraintSolver>(ours), c.solverMode, c.joint);
        for (int step = 0; step < 400; ++step) {
            bullet.Step(step);
            compact.Step(step);
            for (size_t i = 0; i < bullet.coins.size(); ++i) {
                const btRigidBody& a = *bullet.coins[i];
                const btRigidBody& b = *compact.coins[i];
                const bool same = SameBits(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin()) &&
                                  SameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
                                  SameBits(a.getAngularVelocity(), b.getAngularVelocity());
                ASSERT_TRUE(same) << "coin " << i << " differs at step " << step;
            }
        }
        EXPECT_GT(ours->CompactSolves(), 0);
        // Bullet solves each island on its own here: the one holding the joint falls back.
        if (c.onlyCompact) {
            EXPECT_EQ(ours->FallbackSolves(), 0);
        } else {
            EXPECT_GT(ours->FallbackSolves(), 0);
        }
        // The heap did settle into touching coins, so the comparison covered real contacts.
        EXPECT_GT(compact.dispatcher.getNumManifolds(), 48);
    }
}

}  // namespace
}  // namespace eng::phys::bt
