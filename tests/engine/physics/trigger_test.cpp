// Trigger volumes: one entry per arrival, exact shapes rather than bounds, and bodies destroyed while
// the entries are being handled.
#include <vector>

#include "engine/physics/physics_fixture.hpp"

namespace eng::phys::testing {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // Entries of `trigger` over `steps` steps, one vector of "other" ids per step that had any.
    int CountEnters(BodyId trigger, BodyId other, int steps) {
        int count = 0;
        for (int i = 0; i < steps; ++i) {
            world->Step(kStep);
            for (const TriggerEnter& e : world->TriggerEnters()) {
                if (e.trigger == trigger && e.other == other) ++count;
            }
        }
        return count;
    }
};

TEST_F(TriggerTest, ReportsEachArrivalOnceAndAgainAfterLeaving) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId trigger = AddTrigger({0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const BodyId ball = [&] {
        BodyDesc d;
        d.shape = Shape::MakeSphere(0.25f);
        d.position = {-3.0f, 2.0f, 0.0f};
        return world->CreateBody(d);
    }();
    world->SetLinearVelocity(ball, {2.0f, 0.0f, 0.0f});
    // Passes through (x from -3 to 3 in 3 s): one entry, though it stays inside for many steps.
    EXPECT_EQ(CountEnters(trigger, ball, 150), 1);
    EXPECT_GT(world->GetPosition(ball).x, 2.0f);
    // Comes back through: reports again.
    world->SetLinearVelocity(ball, {-2.0f, 0.0f, 0.0f});
    EXPECT_EQ(CountEnters(trigger, ball, 150), 1);
}

TEST_F(TriggerTest, ABallRollingOnTheFloorIsSeenAsItRollsIn) {
    // Pressed onto the floor, the ball's overlap with the volume is found on the face below it and
    // the ball slides along that face: the entry must come as it rolls in, not only once it stops.
    // Volumes of each shape a table uses, entered at a walk and at speed.
    const std::vector<glm::vec3> hullCorners = [] {
        std::vector<glm::vec3> corners;
        for (int i = 0; i < 8; ++i) corners.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 0.6f : -0.6f, (i & 4) ? 2.0f : -2.0f});
        return corners;
    }();
    const ShapePtr volumes[] = {Shape::MakeBox({1.0f, 0.6f, 2.0f}), Shape::MakeConvexHull(hullCorners),
                                Shape::MakeCylinder(1.5f, 0.6f)};
    for (const ShapePtr& volume : volumes) {
        for (float speed : {2.0f, 10.0f, 30.0f}) {
            SCOPED_TRACE(::testing::Message() << "shape kind " << static_cast<int>(volume->kind) << ", speed " << speed);
            SetUp();
            world->SetGravity({0.0f, -45.0f, -20.0f});
            BodyDesc v;
            v.type = BodyType::Static;
            v.shape = volume;
            v.position = {0.0f, 0.6f, 0.0f};
            v.isTrigger = true;
            v.seesSlidingEntries = true;
            const BodyId trigger = world->CreateBody(v);
            BodyDesc d;
            d.shape = Shape::MakeSphere(0.5f);
            d.position = {0.0f, 0.5f, 6.0f};
            d.friction = 0.2f;
            const BodyId ball = world->CreateBody(d);
            world->SetLinearVelocity(ball, {0.0f, 0.0f, -speed});
            int enters = 0;
            float enteredAt = 0.0f;
            for (int i = 0; i < 200 && world->GetPosition(ball).z > -6.0f; ++i) {
                world->Step(kStep);
                for (const TriggerEnter& e : world->TriggerEnters())
                    if (e.trigger == trigger && e.other == ball && enters++ == 0) enteredAt = world->GetPosition(ball).z;
            }
            EXPECT_EQ(enters, 1);
            // Within a step or two of its front edge reaching the volume's, whatever the speed.
            const float front = volume->kind == Shape::Kind::Cylinder ? 1.5f : 2.0f;
            EXPECT_GT(enteredAt, front - 0.5f - 2.0f * speed * kStep - 0.1f);
            EXPECT_LT(enteredAt, front + 0.5f);
        }
    }
}

TEST_F(TriggerTest, ABodyHoppingJustClearAndBackReportsEachReturn) {
    // Hops that end within the bounds' contact allowance, just beyond it, and far away: the
    // broadphase keeps the nearer pairs for a while, and none may keep a stale overlap.
    world->SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId trigger = AddTrigger({0.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    BodyDesc d;
    d.shape = Shape::MakeCylinder(0.28f, 0.05f);
    d.centerOfMass = {0.0f, -0.2f, 0.0f};
    d.position = {0.0f, 2.0f, 0.0f};
    const BodyId coin = world->CreateBody(d);
    const glm::quat flat(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(CountEnters(trigger, coin, 3), 1);
    for (const float gap : {0.03f, 0.06f, 0.5f}) {
        for (int hop = 0; hop < 3; ++hop) {
            world->SetPose(coin, {0.5f + 0.28f + gap, 2.0f, 0.0f}, flat);
            EXPECT_EQ(CountEnters(trigger, coin, 3), 0) << "gap " << gap;
            world->SetPose(coin, {0.0f, 2.0f, 0.0f}, flat);
            EXPECT_EQ(CountEnters(trigger, coin, 3), 1) << "gap " << gap << ", hop " << hop;
        }
    }
}

TEST_F(TriggerTest, UsesTheExactShapeNotItsBounds) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    // A sphere trigger; a small ball parked in the corner of its bounding box but outside the sphere.
    BodyDesc t;
    t.type = BodyType::Static;
    t.isTrigger = true;
    t.shape = Shape::MakeSphere(1.0f);
    t.position = {0.0f, 3.0f, 0.0f};
    const BodyId trigger = world->CreateBody(t);
    BodyDesc b;
    b.shape = Shape::MakeSphere(0.1f);
    b.position = {0.85f, 3.85f, 0.0f};
    const BodyId ball = world->CreateBody(b);
    EXPECT_EQ(CountEnters(trigger, ball, 5), 0);
    world->SetPose(ball, {0.5f, 3.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(CountEnters(trigger, ball, 5), 1);
}

TEST_F(TriggerTest, EntriesComeInTheSameOrderEveryRun) {
    auto run = [] {
        auto w = CreateBulletWorld();
        w->SetGravity({0.0f, -10.0f, 0.0f});
        BodyDesc t;
        t.type = BodyType::Static;
        t.isTrigger = true;
        t.shape = Shape::MakeBox({3.0f, 0.5f, 3.0f});
        const BodyId trigger = w->CreateBody(t);
        std::vector<uint32_t> order;
        BodyDesc b;
        b.shape = Shape::MakeSphere(0.2f);
        for (int i = 0; i < 8; ++i) {
            b.position = {static_cast<float>(i % 4) - 1.5f, 1.0f + 0.3f * static_cast<float>((i * 5) % 8), 0.5f * static_cast<float>(i / 4)};
            w->CreateBody(b);
        }
        for (int step = 0; step < 100; ++step) {
            w->Step(0.02f);
            for (const TriggerEnter& e : w->TriggerEnters()) {
                EXPECT_EQ(e.trigger, trigger);
                order.push_back(e.other.index);
            }
        }
        return order;
    };
    const std::vector<uint32_t> first = run();
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(run(), first);
}

TEST_F(TriggerTest, DestroyingBodiesWhileHandlingEntriesIsSafe) {
    // A trigger slab that four falling balls reach in the same step.
    const BodyId trigger = AddTrigger({0.0f, 0.5f, 0.0f}, {4.0f, 0.5f, 4.0f});
    std::vector<BodyId> balls;
    BodyDesc b;
    b.shape = Shape::MakeSphere(0.2f);
    for (int i = 0; i < 4; ++i) {
        b.position = {static_cast<float>(i) - 1.5f, 1.5f, 0.0f};
        balls.push_back(world->CreateBody(b));
    }
    int handled = 0;
    for (int step = 0; step < 60 && handled == 0; ++step) {
        world->Step(kStep);
        const std::vector<TriggerEnter>& enters = world->TriggerEnters();
        const size_t reported = enters.size();
        for (const TriggerEnter& e : enters) {
            if (!world->IsValid(e.other)) continue;  // destroyed by an earlier entry of this step
            ++handled;
            // The handler of the first entry destroys every ball, the trigger's own entry included.
            for (BodyId ball : balls) world->DestroyBody(ball);
        }
        EXPECT_EQ(enters.size(), reported);
    }
    EXPECT_EQ(handled, 1);
    for (BodyId ball : balls) EXPECT_FALSE(world->IsValid(ball));
    EXPECT_TRUE(world->IsValid(trigger));
    // A new body takes a freed slot but not the old identity.
    const BodyId fresh = world->CreateBody(b);
    for (BodyId ball : balls) EXPECT_NE(fresh, ball);
    Run(60);
    EXPECT_TRUE(world->IsValid(fresh));
}

TEST_F(TriggerTest, DisabledBodyStopsReportingAndReportsAgainWhenEnabled) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId trigger = AddTrigger({0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const BodyId box = AddBox({0.0f, 2.0f, 0.0f}, glm::vec3(0.2f));
    EXPECT_EQ(CountEnters(trigger, box, 3), 1);
    world->SetEnabled(box, false);
    EXPECT_EQ(CountEnters(trigger, box, 3), 0);
    world->SetEnabled(box, true);
    EXPECT_EQ(CountEnters(trigger, box, 3), 1);
}

}  // namespace
}  // namespace eng::phys::testing
