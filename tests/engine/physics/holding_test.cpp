// Held bodies: what a lottery does to the coin pile. Held coins stay exactly where they are whatever
// meets them, and when released they go on as a resting pile would, without the jolt of contacts
// found afresh.
#include "engine/physics/physics_fixture.hpp"

namespace eng::phys::testing {
namespace {

class HoldingTest : public PhysicsFixture {
protected:
    BodyId AddCoin(glm::vec3 position) {
        BodyDesc d;
        d.shape = Shape::MakeCylinder(0.28f, 0.05f);
        d.position = position;
        return world->CreateBody(d);
    }
};

TEST_F(HoldingTest, AHeldBodyStaysPutWhatever) {
    const BodyId held = AddCoin({0.0f, 1.0f, 0.0f});  // in mid-air
    Run(2);                                           // already falling
    const glm::vec3 where = world->GetPosition(held);
    const glm::quat turned = world->GetRotation(held);
    world->SetHeld(held, true);
    ASSERT_TRUE(world->IsHeld(held));

    // Neither gravity, nor a box dropped onto it, nor the calls that would wake a resting body.
    AddBox({0.0f, 2.0f, 0.0f}, glm::vec3(0.2f));
    world->SetLinearVelocity(held, {0.0f, 5.0f, 0.0f});
    world->SetAngularVelocity(held, {3.0f, 0.0f, 0.0f});
    world->AddForce(held, {0.0f, 1000.0f, 0.0f});
    world->Wake(held);
    Run(100);
    EXPECT_EQ(world->GetPosition(held), where);
    EXPECT_EQ(world->GetRotation(held), turned);
    EXPECT_TRUE(world->IsHeld(held));

    world->SetHeld(held, false);
    EXPECT_FALSE(world->IsHeld(held));
    EXPECT_EQ(world->GetLinearVelocity(held), glm::vec3(0.0f));  // released at rest
    Run(25);
    EXPECT_LT(world->GetPosition(held).y, where.y - 0.1f);  // and falls again
}

TEST_F(HoldingTest, OnlyDynamicBodiesAreHeld) {
    const BodyId kinematic = AddBox({3.0f, 1.0f, 0.0f}, glm::vec3(0.5f), BodyType::Kinematic);
    world->SetHeld(kinematic, true);
    world->SetHeld(floor, true);
    EXPECT_FALSE(world->IsHeld(kinematic));
    EXPECT_FALSE(world->IsHeld(floor));
    EXPECT_FALSE(world->IsHeld(BodyId{}));
}

TEST_F(HoldingTest, TurningAHeldBodyKinematicEndsTheHold) {
    const BodyId coin = AddCoin({0.0f, 0.05f, 0.0f});
    world->SetHeld(coin, true);
    world->SetKinematic(coin, true);
    world->SetKinematic(coin, false);
    EXPECT_FALSE(world->IsHeld(coin));
}

TEST_F(HoldingTest, AReleasedPileGoesOnWhereItStood) {
    // A leaning pile of coins, awake and pressed together: held for a while and released, it keeps
    // its contacts, so the first steps after the release move it no more than those of a pile never
    // held (the same pile in a second world of the same history).
    auto makePile = [this](World& w) {
        std::vector<BodyId> pile;
        for (int i = 0; i < 12; ++i) {
            BodyDesc d;
            d.shape = Shape::MakeCylinder(0.28f, 0.05f);
            d.position = {0.07f * static_cast<float>(i % 4), 0.05f + 0.1f * static_cast<float>(i), 0.0f};
            pile.push_back(w.CreateBody(d));
        }
        return pile;
    };
    std::unique_ptr<World> twin = CreateBulletWorld();
    twin->SetGravity({0.0f, -10.0f, 0.0f});
    BodyDesc floorDesc;
    floorDesc.type = BodyType::Static;
    floorDesc.shape = Shape::MakeBox({20.0f, 0.5f, 20.0f});
    floorDesc.position = {0.0f, -0.5f, 0.0f};
    twin->CreateBody(floorDesc);

    const std::vector<BodyId> pile = makePile(*world);
    const std::vector<BodyId> twinPile = makePile(*twin);
    for (int i = 0; i < 10; ++i) {
        world->Step(kStep);
        twin->Step(kStep);
    }
    for (BodyId id : pile) world->SetHeld(id, true);
    std::vector<glm::vec3> before;
    for (BodyId id : pile) before.push_back(world->GetPosition(id));
    Run(50);
    for (BodyId id : pile) world->SetHeld(id, false);
    // The twin is stopped the same way a release starts: at rest where it stood.
    for (BodyId id : twinPile) {
        twin->SetLinearVelocity(id, glm::vec3(0.0f));
        twin->SetAngularVelocity(id, glm::vec3(0.0f));
    }
    Run(1);
    twin->Step(kStep);
    for (size_t i = 0; i < pile.size(); ++i) {
        const float heldMoved = glm::length(world->GetPosition(pile[i]) - before[i]);
        const float twinMoved = glm::length(twin->GetPosition(twinPile[i]) - before[i]);
        EXPECT_LE(heldMoved, 1.25f * twinMoved + 1e-4f) << "coin " << i;
    }
}

}  // namespace
}  // namespace eng::phys::testing
