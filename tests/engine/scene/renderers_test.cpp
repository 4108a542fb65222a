// The scene view: batching, interpolation, and picking through the camera's conventions.
#include "engine/scene/renderers.hpp"

#include <gtest/gtest.h>

#include "engine/scene/picking.hpp"
#include "engine/scene/rigid_body.hpp"
#include "support/headless_harness.hpp"

namespace eng {
namespace {

GameObject& HomeCamera(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetPosition({0.0f, 11.0f, 8.75f});
    cam.SetEulerAngles({48.677f, 180.0f, 0.0f});
    cam.AddComponent<CameraComponent>().fieldOfView = 60.0f;
    return cam;
}

TEST(SceneView, CoinsWithOneMeshAndTextureShareOneInstancedDraw) {
    test::HeadlessHarness h;
    h.Load("Batch", [](Scene& s) {
        HomeCamera(s);
        for (int i = 0; i < 100; ++i) {
            auto& mr = s.CreateObject("Coin").AddComponent<MeshRenderer>(7, render::Material{});
            mr.instanced = true;
            mr.SetColor(vec4(static_cast<float>(i) / 100.0f, 0, 0, 1));
        }
        auto& other = s.CreateObject("Gold").AddComponent<MeshRenderer>(7, render::Material{});
        other.instanced = true;
        other.material.texture = 3;  // another texture: another batch
        s.CreateObject("Table").AddComponent<MeshRenderer>(8, render::Material{});
        auto& hidden = s.CreateObject("Hidden").AddComponent<MeshRenderer>(8, render::Material{});
        hidden.visible = false;
    });
    render::RenderFrame frame;
    BuildRenderFrame(h.GetScene(), 1.0f, frame);
    ASSERT_EQ(frame.instanced.size(), 2u);
    EXPECT_EQ(frame.instanced[0].worlds.size(), 100u);
    EXPECT_EQ(frame.instanced[0].colors.size(), 100u);
    EXPECT_FLOAT_EQ(frame.instanced[0].colors[42].r, 0.42f) << "each coin keeps its own colour";
    EXPECT_EQ(frame.instanced[1].worlds.size(), 1u);
    EXPECT_EQ(frame.meshes.size(), 1u);
}

TEST(SceneView, MovingBodiesAreDrawnBetweenTheirLastTwoSteps) {
    test::HeadlessHarness h;
    h.GetEngine().SetGravity({0, -20, 0});
    GameObject* ball = nullptr;
    h.Load("Interp", [&](Scene& s) {
        ball = &s.CreateObject("Ball");
        ball->SetPosition({0, 10, 0});
        phys::BodyDesc d;
        d.shape = phys::Shape::MakeSphere(0.2f);
        ball->AddComponent<RigidBody>(d);
        ball->AddComponent<MeshRenderer>(1, render::Material{});
    });
    h.RunSteps(5);
    const float before = ball->Body()->PreviousPosition().y;
    const float now = ball->Position().y;
    ASSERT_LT(now, before);
    render::RenderFrame frame;
    BuildRenderFrame(h.GetScene(), 0.0f, frame);
    EXPECT_FLOAT_EQ(frame.meshes[0].world[3].y, before);
    BuildRenderFrame(h.GetScene(), 0.5f, frame);
    EXPECT_NEAR(frame.meshes[0].world[3].y, (before + now) * 0.5f, 1e-5f);
}

TEST(SceneView, TheLeftOfTheScreenLooksTowardWorldPlusXAndPickingFindsTheBody) {
    test::HeadlessHarness h;
    GameObject* box = nullptr;
    h.Load("Pick", [&](Scene& s) {
        HomeCamera(s);
        box = &s.CreateObject("Box");
        box->SetPosition({0, 1, 0});
        phys::BodyDesc d;
        d.type = phys::BodyType::Static;
        d.shape = phys::Shape::MakeBox({0.5f, 0.5f, 0.5f});
        box->AddComponent<RigidBody>(d);
    });
    const vec2 screen(540, 960);
    const GameObject& cam = *MainCamera(h.GetScene())->Object().GetScene().Find("Main Camera");
    const Ray left = ScreenPointToRay(cam, *MainCamera(h.GetScene()), {0, 480}, screen);
    const Ray right = ScreenPointToRay(cam, *MainCamera(h.GetScene()), {540, 480}, screen);
    EXPECT_GT(left.direction.x, 0.0f);
    EXPECT_LT(right.direction.x, 0.0f);

    PickHit hit;
    ASSERT_TRUE(PickFromScreen(h.GetScene(), screen * 0.5f, screen, 100.0f, ~0u, hit));
    EXPECT_EQ(hit.object, box);
    EXPECT_FALSE(PickFromScreen(h.GetScene(), {5, 950}, screen, 100.0f, ~0u, hit));
}

}  // namespace
}  // namespace eng
