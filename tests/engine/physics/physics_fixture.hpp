#pragma once
// A small world for physics tests: a floor with its top at y = 0, gravity -10, and helpers to drop
// bodies on it and run fixed steps.
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"

namespace eng::phys::testing {

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        world = CreateBulletWorld();
        world->SetGravity({0.0f, -10.0f, 0.0f});
        BodyDesc floor;
        floor.type = BodyType::Static;
        floor.shape = Shape::MakeBox({20.0f, 0.5f, 20.0f});
        floor.position = {0.0f, -0.5f, 0.0f};
        this->floor = world->CreateBody(floor);
    }

    BodyId AddBox(glm::vec3 position, glm::vec3 half = glm::vec3(0.5f), BodyType type = BodyType::Dynamic) {
        BodyDesc d;
        d.type = type;
        d.shape = Shape::MakeBox(half);
        d.position = position;
        return world->CreateBody(d);
    }

    BodyId AddTrigger(glm::vec3 position, glm::vec3 half) {
        BodyDesc d;
        d.type = BodyType::Static;
        d.shape = Shape::MakeBox(half);
        d.position = position;
        d.isTrigger = true;
        return world->CreateBody(d);
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world->Step(kStep);
    }

    std::unique_ptr<World> world;
    BodyId floor;
};

}  // namespace eng::phys::testing
