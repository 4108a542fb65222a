// Bodies at rest: calm bodies freeze, and whatever disturbs them wakes them again, so freezing never
// changes what the game sees (pushes, falls, trigger entries).
#include <algorithm>
#include <vector>

#include "engine/physics/physics_fixture.hpp"

namespace eng::phys::testing {
namespace {

class RestingTest : public PhysicsFixture {
protected:
    BodyId AddCoin(glm::vec3 position) {
        BodyDesc d;
        d.shape = coin;
        d.position = position;
        return world->CreateBody(d);
    }
    ShapePtr coin = Shape::MakeCylinder(0.28f, 0.05f);
};

TEST_F(RestingTest, CalmBodiesFreezeAndAMovingPusherWakesThem) {
    const BodyId a = AddCoin({0.0f, 0.05f, 0.0f});
    const BodyId b = AddCoin({0.0f, 0.15f, 0.0f});
    Run(60);
    EXPECT_EQ(world->Stats().frozenBodies, 2);
    EXPECT_EQ(world->Stats().awakeBodies, 0);
    const glm::vec3 restB = world->GetPosition(b);
    EXPECT_NEAR(restB.y, 0.15f, 0.01f);

    // A pusher sweeping in from -x shoves the frozen stack along.
    const BodyId pusher = AddBox({-2.0f, 0.3f, 0.0f}, {0.5f, 0.3f, 1.0f}, BodyType::Kinematic);
    for (int i = 1; i <= 60; ++i) {
        world->MovePosition(pusher, {-2.0f + 2.0f * static_cast<float>(i) / 60.0f, 0.3f, 0.0f});
        world->Step(kStep);
    }
    EXPECT_GT(world->GetPosition(a).x, 0.4f);
    EXPECT_GT(world->GetPosition(b).x, 0.4f);
}

TEST_F(RestingTest, RemovingTheSupportOfAFrozenBodyLetsItFall) {
    const BodyId shelf = AddBox({0.0f, 1.0f, 0.0f}, {1.0f, 0.05f, 1.0f}, BodyType::Kinematic);
    const BodyId box = AddBox({0.0f, 1.25f, 0.0f}, glm::vec3(0.2f));
    Run(60);
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    world->DestroyBody(shelf);
    Run(40);
    EXPECT_NEAR(world->GetPosition(box).y, 0.2f, 0.02f);
}

TEST_F(RestingTest, APushedFrozenCoinStillReportsEnteringATrigger) {
    const BodyId pocket = AddTrigger({1.5f, 0.05f, 0.0f}, {0.3f, 0.05f, 0.5f});
    const BodyId c = AddCoin({0.0f, 0.05f, 0.0f});
    int entries = 0;
    for (int i = 0; i < 60; ++i) {
        world->Step(kStep);
        entries += static_cast<int>(world->TriggerEnters().size());
    }
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    ASSERT_EQ(entries, 0);
    const BodyId pusher = AddBox({-1.0f, 0.15f, 0.0f}, {0.5f, 0.15f, 0.6f}, BodyType::Kinematic);
    for (int i = 1; i <= 80 && entries == 0; ++i) {
        world->MovePosition(pusher, {-1.0f + 2.0f * static_cast<float>(i) / 80.0f, 0.15f, 0.0f});
        world->Step(kStep);
        for (const TriggerEnter& e : world->TriggerEnters()) {
            EXPECT_EQ(e.trigger, pocket);
            EXPECT_EQ(e.other, c);
            ++entries;
        }
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(RestingTest, ATriggerMovedOntoAFrozenBodyReportsIt) {
    const BodyId c = AddCoin({0.0f, 0.05f, 0.0f});
    Run(60);
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    BodyDesc t;
    t.type = BodyType::Kinematic;
    t.isTrigger = true;
    t.shape = Shape::MakeBox({0.2f, 0.2f, 0.2f});
    t.position = {-2.0f, 0.2f, 0.0f};
    const BodyId scanner = world->CreateBody(t);
    int entries = 0;
    for (int i = 1; i <= 40; ++i) {
        world->MovePosition(scanner, {-2.0f + 2.0f * static_cast<float>(i) / 40.0f, 0.2f, 0.0f});
        world->Step(kStep);
        for (const TriggerEnter& e : world->TriggerEnters()) entries += e.other == c ? 1 : 0;
    }
    EXPECT_EQ(entries, 1);
    // A trigger pushes nothing, so it woke nothing.
    EXPECT_NEAR(world->GetPosition(c).x, 0.0f, 1e-6f);
}

TEST_F(RestingTest, AVolumePlacedOverAFrozenBodyReportsItAndLeavesItFrozen) {
    // A volume carried along by a moving parent is placed anew every step: that must neither wake
    // the pile under it nor hide what it now overlaps.
    const BodyId c = AddCoin({0.0f, 0.05f, 0.0f});
    const BodyId volume = AddTrigger({-2.0f, 0.2f, 0.0f}, {0.2f, 0.2f, 0.2f});
    Run(60);
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    int entries = 0;
    for (int i = 1; i <= 40; ++i) {
        world->SetPose(volume, {-2.0f + 2.0f * static_cast<float>(i) / 40.0f, 0.2f, 0.0f}, glm::quat(1, 0, 0, 0));
        world->Step(kStep);
        for (const TriggerEnter& e : world->TriggerEnters()) entries += e.other == c ? 1 : 0;
        EXPECT_EQ(world->Stats().frozenBodies, 1) << "step " << i;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(RestingTest, ApiChangesWakeAFrozenBody) {
    const BodyId box = AddBox({0.0f, 0.5f, 0.0f});
    Run(60);
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    world->AddForce(box, {0.0f, 400.0f, 0.0f});
    world->Step(kStep);
    EXPECT_GT(world->GetLinearVelocity(box).y, 1.0f);
    Run(250);
    ASSERT_EQ(world->Stats().frozenBodies, 1);
    world->SetGravity({0.0f, 10.0f, 0.0f});
    Run(10);
    EXPECT_GT(world->GetPosition(box).y, 0.6f);
}

TEST_F(RestingTest, CoinTowerStandsWithoutSinking) {
    // Ten coins stacked flat, slightly off-centre each: each must rest one thickness above the last,
    // whether the centre of mass is the coin's own or moved below it (as coins that land flat use).
    for (const glm::vec3 centerOfMass : {glm::vec3(0.0f), glm::vec3(0.0f, -0.2f, 0.0f)}) {
        std::vector<BodyId> tower;
        for (int i = 0; i < 10; ++i) {
            BodyDesc d;
            d.shape = coin;
            d.centerOfMass = centerOfMass;
            d.position = {0.02f * static_cast<float>(i % 3), 0.05f + 0.1f * static_cast<float>(i), 0.0f};
            tower.push_back(world->CreateBody(d));
        }
        Run(200);
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(world->GetPosition(tower[static_cast<size_t>(i)]).y, 0.05f + 0.1f * static_cast<float>(i), 0.006f)
                << "coin " << i << ", centre of mass y " << centerOfMass.y;
        }
        EXPECT_LT(world->Stats().deepestPenetration, 0.006f);
        for (BodyId id : tower) world->DestroyBody(id);
    }
}

TEST_F(RestingTest, CoinLeaningOnAStackSettlesWithoutPenetrating) {
    // A coin dropped tilted onto the rim of a low stack ends at rest, resting on it or beside it,
    // without sinking into either.
    AddCoin({0.0f, 0.05f, 0.0f});
    AddCoin({0.0f, 0.15f, 0.0f});
    BodyDesc d;
    d.shape = coin;
    d.position = {0.45f, 0.45f, 0.0f};
    d.rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
    const BodyId leaner = world->CreateBody(d);
    Run(150);
    EXPECT_LT(world->Stats().deepestPenetration, 0.01f);
    EXPECT_LT(glm::length(world->GetLinearVelocity(leaner)), 0.05f);
    EXPECT_GT(world->GetPosition(leaner).y, 0.0f);
}

TEST_F(RestingTest, FrozenCoinsWakeWithoutThrowingTheCoinTheyPressed) {
    // A coin kept awake by a mover close by (a spinning peg just off its edge) lies between the floor
    // and a frozen stack on top of it, or a held coin placed a little into it: immovable to the
    // solver on both sides, it is pressed from both, and the impulses that hold it only grow while
    // nothing gives. When what lies on it wakes, by a touch or a release, nothing may fly.
    for (const bool held : {false, true}) {
        const BodyId under = AddCoin({0.0f, 0.05f, 0.0f});
        std::vector<BodyId> above;
        for (int i = 0; i < (held ? 1 : 4); ++i) above.push_back(AddCoin({0.2f, held ? 0.147f : 0.15f + 0.1f * static_cast<float>(i), 0.0f}));
        if (held) world->SetHeld(above[0], true);
        const BodyId peg = AddBox({-0.42f, 0.05f, 0.0f}, {0.05f, 0.05f, 0.05f}, BodyType::Kinematic);
        for (int i = 1; i <= 1500; ++i) {
            world->MoveRotation(peg, glm::angleAxis(0.02f * static_cast<float>(i), glm::vec3(0, 1, 0)));
            world->Step(kStep);
        }
        ASSERT_EQ(world->Stats().awakeBodies, 1) << "held " << held;
        const std::vector<glm::vec3> before = [&] {
            std::vector<glm::vec3> p;
            for (BodyId id : above) p.push_back(world->GetPosition(id));
            return p;
        }();
        if (held) {
            world->SetHeld(above[0], false);
        } else {
            world->Wake(above[0]);
        }
        float fastest = 0.0f;
        for (int i = 0; i < 10; ++i) {
            world->Step(kStep);
            fastest = std::max(fastest, glm::length(world->GetLinearVelocity(under)));
            for (BodyId id : above) fastest = std::max(fastest, glm::length(world->GetLinearVelocity(id)));
        }
        EXPECT_LT(fastest, 0.2f) << "held " << held;
        for (size_t i = 0; i < above.size(); ++i) EXPECT_LT(glm::length(world->GetPosition(above[i]) - before[i]), 0.01f) << "held " << held << ", coin " << i;
        world->DestroyBody(under);
        world->DestroyBody(peg);
        for (BodyId id : above) world->DestroyBody(id);
    }
}

}  // namespace
}  // namespace eng::phys::testing
