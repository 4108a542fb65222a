// Layers, ray casts, shapes and bit-identical replays.
#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/physics_fixture.hpp"

namespace eng::phys::testing {
namespace {

using WorldQueriesTest = PhysicsFixture;

// The floor's top is at y = 0 and both boxes start 0.1 above their resting height of 0.5. The same
// drop therefore shows the two outcomes side by side, and the box on layer 4 proves that moving
// the floor to layer 9 did not simply switch it off.
TEST_F(WorldQueriesTest, LayerMatrixIsSymmetricAndFiltersContacts) {
    // Samples 35 pairs (a = 0, 7, 14, 21, 28 against b = 0, 5, up to 30) to show that layers
    // collide until told otherwise.
    for (int a = 0; a < 32; a += 7) {
        for (int b = 0; b < 32; b += 5) EXPECT_TRUE(world->GetLayerCollision(a, b));
    }
    world->SetLayerCollision(3, 9, false);
    EXPECT_FALSE(world->GetLayerCollision(3, 9));
    EXPECT_FALSE(world->GetLayerCollision(9, 3));
    // Switching off a pair must leave its members colliding with themselves.
    EXPECT_TRUE(world->GetLayerCollision(3, 3));

    // A box on layer 3 falls through a floor on layer 9 but rests on one on layer 4.
    world->SetLayer(floor, 9);
    const BodyId ghost = AddBox({-3.0f, 0.6f, 0.0f});
    world->SetLayer(ghost, 3);
    const BodyId solid = AddBox({3.0f, 0.6f, 0.0f});
    world->SetLayer(solid, 4);
    Run(50);
    EXPECT_LT(world->GetPosition(ghost).y, -1.0f);
    EXPECT_NEAR(world->GetPosition(solid).y, 0.5f, 0.03f);

    // Turning the pair back on makes a resting overlap collide again.
    world->SetLayerCollision(3, 9, true);
    // The ghost has been falling for 50 steps, so it is put back at its resting height and its
    // speed cleared. It then has to be held up by the contact alone.
    world->SetPose(ghost, {-3.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    world->SetLinearVelocity(ghost, {0.0f, 0.0f, 0.0f});
    Run(50);
    EXPECT_NEAR(world->GetPosition(ghost).y, 0.5f, 0.03f);
}

// The box top is 6.5 below the ray's start and the floor 10 below it, so a length of 100 reaches
// both, while a length of 6 stops short of either. The trigger spans y = 4.5 to 5.5 and would be
// the nearest hit, at 4.5, if volumes counted.
TEST_F(WorldQueriesTest, RayCastFindsNearestSolidBodyOnMaskedLayers) {
    const BodyId near = AddBox({0.0f, 3.0f, 0.0f}, glm::vec3(0.5f), BodyType::Kinematic);
    world->SetLayer(near, 2);
    AddTrigger({0.0f, 5.0f, 0.0f}, glm::vec3(0.5f));
    RayHit hit;
    // From above: the trigger is skipped, the box top at y = 3.5 is hit.
    ASSERT_TRUE(world->RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 100.0f, ~0u, hit));
    EXPECT_EQ(hit.body, near);
    // The direction has length 2, yet the distance is 10 - 3.5 = 6.5: it is measured in world
    // units, not in multiples of the direction.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Masking out layer 2 lets the ray reach the floor.
    ASSERT_TRUE(world->RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, ~(1u << 2), hit));
    EXPECT_EQ(hit.body, floor);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // Too short to reach anything.
    EXPECT_FALSE(world->RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 6.0f, ~0u, hit));
}

TEST_F(WorldQueriesTest, EveryShapeKindRestsOnTheFloor) {
    // The base lies at y = 0 in the hull's own space, so the pose origin ends on the floor itself
    // and not at half the height.
    const std::vector<glm::vec3> tetra = {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {0, 0, 0.3f}, {0, 0.5f, 0}};
    struct Case {
        ShapePtr shape;
        float restingY;  // of the pose origin
    };
    // In the compound, the slab reaches 0.1 below the origin and carries the small box, which
    // spans y = 0.1 to 0.5. The slab alone sets the resting height.
    const std::vector<Case> cases = {
        {Shape::MakeBox({0.3f, 0.2f, 0.3f}), 0.2f},
        {Shape::MakeSphere(0.25f), 0.25f},
        {Shape::MakeCylinder(0.28f, 0.05f), 0.05f},
        {Shape::MakeConvexHull(tetra), 0.0f},
        {Shape::MakeCompound({{Shape::MakeBox(glm::vec3(0.2f)), {0, 0.3f, 0}, glm::quat(1, 0, 0, 0)},
                              {Shape::MakeBox({0.5f, 0.1f, 0.5f}), {0, 0, 0}, glm::quat(1, 0, 0, 0)}}),
         0.1f},
    };
    std::vector<BodyId> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        BodyDesc d;
        d.shape = cases[i].shape;
        // Spaced 2 apart, from x = -4 to 4, so that no body lands on its neighbour. Each drops 0.3
        // onto the floor.
        d.position = {2.0f * static_cast<float>(i) - 4.0f, cases[i].restingY + 0.3f, 0.0f};
        bodies.push_back(world->CreateBody(d));
        ASSERT_TRUE(bodies.back()) << "case " << i;
    }
    Run(100);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(world->GetPosition(bodies[i]).y, cases[i].restingY, 0.02f) << "case " << i;
    }
}

// The four corners share y = 2, so the sheet is level and a ball of radius 0.2 settles with its
// centre at 2.2. Missing the sheet would leave it near 0.2, on the floor.
TEST_F(WorldQueriesTest, StaticTriangleMeshHoldsBodies) {
    // A ramp of two triangles 2 units above the floor.
    const std::vector<glm::vec3> v = {{-2, 2, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 2, 2}};
    BodyDesc d;
    d.type = BodyType::Static;
    // Both index triples wind so that their normals point up, towards the falling ball.
    d.shape = Shape::MakeTriangleMesh(v, {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(world->CreateBody(d));
    BodyDesc b;
    b.shape = Shape::MakeSphere(0.2f);
    // With x equal to z, the ball comes down on the diagonal edge that the two triangles share,
    // where a gap between them would show.
    b.position = {0.5f, 3.0f, 0.5f};
    const BodyId ball = world->CreateBody(b);
    Run(100);
    EXPECT_NEAR(world->GetPosition(ball).y, 2.2f, 0.02f);
}

// A pile of mixed bodies under a sweeping pusher, with forces and a mid-run destruction.
std::vector<float> RunPile(uint32_t seed) {
    // Each call builds its own world, so one run can't pass contacts or cached state to the next.
    auto w = CreateBulletWorld();
    w->SetGravity({0.0f, -20.0f, 0.0f});
    BodyDesc floor;
    floor.type = BodyType::Static;
    floor.shape = Shape::MakeBox({4.0f, 0.5f, 4.0f});
    floor.position = {0.0f, -0.5f, 0.0f};
    w->CreateBody(floor);
    BodyDesc pusherDesc;
    pusherDesc.type = BodyType::Kinematic;
    pusherDesc.shape = Shape::MakeBox({3.0f, 0.2f, 0.5f});
    pusherDesc.position = {0.0f, 0.2f, -3.0f};
    const BodyId pusher = w->CreateBody(pusherDesc);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    const ShapePtr coin = Shape::MakeCylinder(0.28f, 0.05f);
    const ShapePtr ball = Shape::MakeSphere(0.15f);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 120; ++i) {
        BodyDesc d;
        d.shape = i % 5 == 0 ? ball : coin;
        // Heights climb by 0.12 per body, from 0.3 to about 14.6, so the bodies rain down and pile
        // up over many steps.
        d.position = {u(rng), 0.3f + 0.12f * static_cast<float>(i), u(rng)};
        // The fixed 1 in the axis keeps its length above zero, whatever the random parts are, so
        // normalizing is well defined.
        d.rotation = glm::angleAxis(u(rng), glm::normalize(glm::vec3(u(rng), 1.0f, u(rng))));
        d.bounciness = 0.1f;
        bodies.push_back(w->CreateBody(d));
    }
    for (int step = 0; step < 1000; ++step) {
        // The pusher swings between z = -3.8 and -2.2, about once every 126 steps, starting from
        // the position it was created at.
        w->MovePosition(pusher, {0.0f, 0.2f, -3.0f + 0.8f * std::sin(static_cast<float>(step) * 0.05f)});
        // Bodies 0 to 19 get one push each. Body 7 has its turn at step 350, before it is
        // destroyed at step 400, so no force goes to a dead id.
        if (step % 50 == 0) w->AddForce(bodies[static_cast<size_t>(step / 50)], {0.0f, 30.0f, 5.0f});
        if (step == 400) w->DestroyBody(bodies[7]);
        w->Step(0.02f);
    }
    std::vector<float> out;
    for (BodyId id : bodies) {
        if (!w->IsValid(id)) continue;
        const glm::vec3 p = w->GetPosition(id);
        const glm::quat q = w->GetRotation(id);
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(PhysicsDeterminismTest, SameInputsGiveBitIdenticalPosesAfterAThousandSteps) {
    const std::vector<float> a = RunPile(7);
    const std::vector<float> b = RunPile(7);
    // Must hold before the comparison below, which reads a.size() floats from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes rather than values, so even 0 against -0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the run is not trivially constant: another seed ends elsewhere.
    const std::vector<float> c = RunPile(8);
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace eng::phys::testing
