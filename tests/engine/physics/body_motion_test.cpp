// How bodies move: kinematic pushes, forces over one step, drag as game runtimes define it, the
// angular speed limit, the kinematic switch and the centre of mass.
#include <cmath>

#include "engine/physics/physics_fixture.hpp"

namespace eng::phys::testing {
namespace {

using BodyMotionTest = PhysicsFixture;

TEST_F(BodyMotionTest, KinematicMoveReachesItsTargetAndPushesARestingBox) {
    const BodyId box = AddBox({0.0f, 0.5f, 0.0f});
    Run(50);
    const glm::vec3 rest = world->GetPosition(box);
    ASSERT_NEAR(rest.y, 0.5f, 0.02f);
    const BodyId pusher = AddBox({-2.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, BodyType::Kinematic);
    // Slide the pusher 2.5 units to +x over 1 s.
    for (int i = 1; i <= 50; ++i) {
        const glm::vec3 target{-2.0f + 2.5f * static_cast<float>(i) / 50.0f, 0.5f, 0.0f};
        world->MovePosition(pusher, target);
        world->Step(kStep);
        EXPECT_NEAR(world->GetPosition(pusher).x, target.x, 1e-5f);
    }
    // Its velocity came from the motion, and the box was shoved ahead of its front face (x = 1).
    EXPECT_GT(world->GetPosition(box).x, 1.4f);
    EXPECT_NEAR(world->GetPosition(box).y, 0.5f, 0.05f);
}

TEST_F(BodyMotionTest, KinematicRotationTurnsAboutThePoseOrigin) {
    const BodyId paddle = AddBox({0.0f, 1.0f, 0.0f}, {1.0f, 0.1f, 0.1f}, BodyType::Kinematic);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    world->MoveRotation(paddle, quarter);
    world->Step(kStep);
    EXPECT_NEAR(std::abs(glm::dot(world->GetRotation(paddle), quarter)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(world->GetPosition(paddle) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(BodyMotionTest, ForceActsOverOneStepOnly) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId box = AddBox({0.0f, 5.0f, 0.0f});
    world->SetMass(box, 2.0f);
    world->AddForce(box, {10.0f, 0.0f, 0.0f});
    world->AddForce(box, {10.0f, 0.0f, 0.0f});  // accumulates: 20 N
    world->Step(kStep);
    EXPECT_NEAR(world->GetLinearVelocity(box).x, 20.0f / 2.0f * kStep, 1e-5f);
    world->Step(kStep);
    EXPECT_NEAR(world->GetLinearVelocity(box).x, 20.0f / 2.0f * kStep, 1e-5f);
}

TEST_F(BodyMotionTest, DragScalesVelocityByOneOverOnePlusDragDt) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    struct Case {
        float drag;
        int steps;
    };
    for (Case c : {Case{0.0f, 10}, Case{0.5f, 1}, Case{3.0f, 25}, Case{40.0f, 3}}) {
        const BodyId ball = [&] {
            BodyDesc d;
            d.shape = Shape::MakeSphere(0.1f);
            d.position = {0.0f, 50.0f, 0.0f};
            d.linearDrag = c.drag;
            return world->CreateBody(d);
        }();
        world->SetLinearVelocity(ball, {4.0f, 0.0f, 0.0f});
        Run(c.steps);
        const float expected = 4.0f * std::pow(1.0f / (1.0f + c.drag * kStep), static_cast<float>(c.steps));
        EXPECT_NEAR(world->GetLinearVelocity(ball).x, expected, 1e-4f) << "drag " << c.drag;
        world->DestroyBody(ball);
    }
}

TEST_F(BodyMotionTest, AngularVelocityIsClampedAfterEachStep) {
    world->SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId box = AddBox({0.0f, 5.0f, 0.0f});
    world->SetAngularDrag(box, 0.0f);
    world->SetMaxAngularVelocity(box, 3.0f);
    world->SetAngularVelocity(box, {0.0f, 50.0f, 0.0f});
    world->Step(kStep);
    EXPECT_NEAR(glm::length(world->GetAngularVelocity(box)), 3.0f, 1e-4f);
}

TEST_F(BodyMotionTest, KinematicSwitchHoldsABodyAndReleasesIt) {
    const BodyId box = AddBox({0.0f, 3.0f, 0.0f});
    world->SetKinematic(box, true);
    EXPECT_TRUE(world->IsKinematic(box));
    Run(20);
    EXPECT_FLOAT_EQ(world->GetPosition(box).y, 3.0f);
    world->SetKinematic(box, false);
    EXPECT_FALSE(world->IsKinematic(box));
    Run(20);
    EXPECT_LT(world->GetPosition(box).y, 2.5f);
    EXPECT_FLOAT_EQ(world->GetMass(box), 1.0f);
}

TEST_F(BodyMotionTest, OffCentreMassTipsABodyOverThatSide) {
    // A tall box balanced on the floor; moving its centre of mass towards +x topples it that way.
    const BodyId post = AddBox({0.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 0.2f});
    world->SetCenterOfMass(post, {0.6f, 0.5f, 0.0f});
    EXPECT_NEAR(world->GetPosition(post).y, 1.0f, 1e-5f);  // the pose does not jump
    Run(100);
    EXPECT_GT(world->GetPosition(post).x, 0.3f);
    EXPECT_LT(world->GetPosition(post).y, 0.6f);
}

TEST_F(BodyMotionTest, BouncinessDecidesHowHighABallComesBack) {
    auto peakAfterBounce = [&](float bounciness) {
        BodyDesc d;
        d.shape = Shape::MakeSphere(0.2f);
        d.position = {0.0f, 2.2f, 0.0f};
        d.bounciness = bounciness;
        const BodyId ball = world->CreateBody(d);
        float peak = 0.0f;
        bool bounced = false;
        for (int i = 0; i < 150; ++i) {
            world->Step(kStep);
            if (world->GetLinearVelocity(ball).y > 0.0f) bounced = true;
            if (bounced) peak = std::max(peak, world->GetPosition(ball).y);
        }
        world->DestroyBody(ball);
        return peak;
    };
    // Bounciness combines as the mean with the floor's 0: a fully bouncy ball dropped from 2 m above
    // the floor rebounds at half its speed, to a quarter of the height (0.5 m, plus its radius).
    const float dead = peakAfterBounce(0.0f);
    const float lively = peakAfterBounce(1.0f);
    EXPECT_LT(dead, 0.3f);
    EXPECT_GT(lively, 0.55f);
    EXPECT_LT(lively, 0.95f);
}

}  // namespace
}  // namespace eng::phys::testing
