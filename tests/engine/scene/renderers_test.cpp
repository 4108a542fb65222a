// The scene view: batching, interpolation, and picking through the camera's conventions.
#include "engine/scene/renderers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/picking.hpp"
#include "engine/scene/rigid_body.hpp"
#include "support/headless_harness.hpp"

namespace eng {
namespace {

// A camera above and in front of the origin, pitched down and turned to look along -z. Its centre
// ray drops 10 units over about 8.8 of depth, so it passes y = 1 at z of about -0.04, which is
// what lets the picking test hit a box at (0, 1, 0) from the middle of the screen.
GameObject& HomeCamera(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetPosition({0.0f, 11.0f, 8.75f});
    cam.SetEulerAngles({48.677f, 180.0f, 0.0f});
    cam.AddComponent<CameraComponent>().fieldOfView = 60.0f;
    return cam;
}

// Builds one batch of 100 coins, a batch of one that differs in texture alone, one single draw and
// one hidden renderer, then reads the counts back from the frame.
TEST(SceneView, CoinsWithOneMeshAndTextureShareOneInstancedDraw) {
    test::HeadlessHarness h;
    h.Load("Batch", [](Scene& s) {
        HomeCamera(s);
        for (int i = 0; i < 100; ++i) {
            auto& mr = s.CreateObject("Coin").AddComponent<MeshRenderer>(7, render::Material{});
            mr.instanced = true;
            // The red channel encodes the coin's index, so coin 42 must come out as 0.42. That
            // also pins the order inside the batch to the order of creation.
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
    // Matrices and colours are parallel lists, one entry in each for a coin, so their sizes have
    // to agree.
    EXPECT_EQ(frame.instanced[0].worlds.size(), 100u);
    EXPECT_EQ(frame.instanced[0].colors.size(), 100u);
    EXPECT_FLOAT_EQ(frame.instanced[0].colors[42].r, 0.42f) << "each coin keeps its own colour";
    EXPECT_EQ(frame.instanced[1].worlds.size(), 1u);
    // The table alone: the hidden renderer has the same mesh and material, so a second draw here
    // would mean that its visible flag was ignored.
    EXPECT_EQ(frame.meshes.size(), 1u);
}

// Mesh ids in the order the frame lists its single draws.
std::vector<render::MeshId> DrawnMeshes(const Scene& s) {
    // A new frame for each call, so nothing listed by an earlier build can leak into the result.
    render::RenderFrame frame;
    BuildRenderFrame(s, 1.0f, frame);
    std::vector<render::MeshId> ids;
    for (const render::MeshDraw& d : frame.meshes) ids.push_back(d.mesh);
    return ids;
}

// One scene is changed step by step and the drawn mesh ids are compared after each change. Every
// renderer starts with its own mesh id, so the list tells both which ones were drawn and in what
// order.
TEST(SceneView, WhatIsDrawnFollowsObjectsAndComponentsComingAndGoing) {
    test::HeadlessHarness h;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *holder = nullptr, *tmpl = nullptr;
    h.Load("Lists", [&](Scene& s) {
        a = &s.CreateObject("A");
        a->AddComponent<MeshRenderer>(1, render::Material{});
        b = &s.CreateObject("B");
        b->AddComponent<MeshRenderer>(2, render::Material{});
        holder = &s.CreateObject("Holder");
        // C sits below Holder, which has no renderer, so hiding or destroying Holder shows up in
        // the list only through its child.
        c = &s.CreateObject("C", holder);
        c->AddComponent<MeshRenderer>(3, render::Material{});
        tmpl = &s.CreateTemplate("Template");
        tmpl->AddComponent<MeshRenderer>(5, render::Material{});
    });
    Scene& s = h.GetScene();
    GameObject* copy = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<render::MeshId> drawn;
    };
    // The steps build on each other and cannot be reordered. Object A ends up with two renderers,
    // meshes 1 and 4; GetComponent returns the first, so disabling it drops 1 while 4 stays in
    // every later list.
    const Step steps[] = {
        {"as built; the template is not drawn", [] {}, {1, 2, 3}},
        {"a renderer added later to the first object is drawn with it",
         [&] { a->AddComponent<MeshRenderer>(4, render::Material{}); }, {1, 4, 2, 3}},
        {"a copy of the template is drawn after what came before it", [&] { copy = &s.Instantiate(*tmpl); }, {1, 4, 2, 3, 5}},
        {"an inactive parent hides its child", [&] { holder->SetActive(false); }, {1, 4, 2, 5}},
        {"shown again", [&] { holder->SetActive(true); }, {1, 4, 2, 3, 5}},
        {"a disabled renderer is skipped", [&] { a->GetComponent<MeshRenderer>()->enabled = false; }, {4, 2, 3, 5}},
        {"a destroyed object is gone at once", [&] { s.Destroy(*b); }, {4, 3, 5}},
        {"and stays gone once freed", [&] { h.RunFrames(1); }, {4, 3, 5}},
        {"a destroyed parent takes its child along", [&] {
             // Destroying hides the objects at once; the frame that follows lets them be freed, so
             // the list is then built after their storage is gone.
             s.Destroy(*holder);
             h.RunFrames(1);
         }, {4, 5}},
        {"the copy goes like any object", [&] {
             s.Destroy(*copy);
             h.RunFrames(1);
         }, {4}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(DrawnMeshes(s), step.drawn) << step.what;
    }
}

// Which camera and light win depends on the order of the objects, not on when the components were
// added. The test then takes the candidates away one by one: by activity, by the enabled flag and
// by destruction.
TEST(SceneView, TheMainCameraAndTheLightAreTheFirstShownInSceneOrder) {
    test::HeadlessHarness h;
    GameObject *first = nullptr, *second = nullptr;
    h.Load("Cameras", [&](Scene& s) {
        first = &s.CreateObject("First");
        second = &s.CreateObject("Second");
        second->AddComponent<CameraComponent>().fieldOfView = 40.0f;
        second->AddComponent<LightComponent>().color = vec3(0.0f, 1.0f, 0.0f);
    });
    Scene& s = h.GetScene();
    EXPECT_EQ(MainCamera(s), second->GetComponent<CameraComponent>());
    // Added later, but its object comes first.
    first->AddComponent<CameraComponent>().fieldOfView = 50.0f;
    first->AddComponent<LightComponent>().color = vec3(1.0f, 0.0f, 0.0f);
    render::RenderFrame frame;
    BuildRenderFrame(s, 1.0f, frame);
    EXPECT_EQ(MainCamera(s), first->GetComponent<CameraComponent>());
    EXPECT_FLOAT_EQ(frame.camera.fovYDegrees, 50.0f);
    EXPECT_EQ(frame.light.color, vec3(1.0f, 0.0f, 0.0f));

    // With the first object inactive the choice falls to the second, for the camera and the light
    // alike.
    first->SetActive(false);
    BuildRenderFrame(s, 1.0f, frame);
    EXPECT_FLOAT_EQ(frame.camera.fovYDegrees, 40.0f);
    EXPECT_EQ(frame.light.color, vec3(0.0f, 1.0f, 0.0f));
    second->GetComponent<CameraComponent>()->enabled = false;
    EXPECT_EQ(MainCamera(s), nullptr);
    // Shown again before it is destroyed, so that inactivity cannot be the reason its camera is
    // passed over. The second camera is still disabled, which leaves none.
    first->SetActive(true);
    s.Destroy(*first);
    EXPECT_EQ(MainCamera(s), nullptr) << "destroyed, even before it is freed";
}

// Builds the same scene twice into one frame object and compares the addresses of the matrix
// lists. An unchanged address means the list was refilled in place.
TEST(SceneView, OneFrameObjectKeepsItsBatchesStorageFromFrameToFrame) {
    test::HeadlessHarness h;
    h.Load("Reuse", [](Scene& s) {
        for (int i = 0; i < 50; ++i) {
            auto& coin = s.CreateObject("Coin").AddComponent<MeshRenderer>(7, render::Material{});
            coin.instanced = true;
            auto& ball = s.CreateObject("Ball").AddComponent<MeshRenderer>(8, render::Material{});
            // Three balls are instanced and the other 47 are drawn singly, which gives the two
            // batches different sizes, 50 and 3. If they traded storage between builds, the
            // addresses below would be swapped.
            ball.instanced = i < 3;
        }
    });
    render::RenderFrame frame;
    BuildRenderFrame(h.GetScene(), 1.0f, frame);
    ASSERT_EQ(frame.instanced.size(), 2u);
    // Taken before the second build and afterwards compared only as addresses, not read through.
    const glm::mat4* coins = frame.instanced[0].worlds.data();
    const glm::mat4* balls = frame.instanced[1].worlds.data();
    BuildRenderFrame(h.GetScene(), 1.0f, frame);
    ASSERT_EQ(frame.instanced.size(), 2u);
    EXPECT_EQ(frame.instanced[0].mesh, 7u);
    EXPECT_EQ(frame.instanced[0].worlds.size(), 50u);
    EXPECT_EQ(frame.instanced[1].worlds.size(), 3u);
    EXPECT_EQ(frame.instanced[0].worlds.data(), coins) << "each batch gets its own storage back";
    EXPECT_EQ(frame.instanced[1].worlds.data(), balls);
    EXPECT_EQ(frame.meshes.size(), 47u);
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
    // Five steps of falling leave the ball with a previous position above its present one, so the
    // two ends of the interpolation can be told apart.
    h.RunSteps(5);
    const float before = ball->Body()->PreviousPosition().y;
    const float now = ball->Position().y;
    ASSERT_LT(now, before);
    render::RenderFrame frame;
    BuildRenderFrame(h.GetScene(), 0.0f, frame);
    // Column 3 of the world matrix holds the translation. A blend of 0 draws the previous step's
    // position and 0.5 the point halfway to the present one.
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
    // The camera is turned by 180 degrees, so its left is world +x: the ray through the left edge
    // must lean to +x and the one through the right edge to -x.
    const Ray left = ScreenPointToRay(cam, *MainCamera(h.GetScene()), {0, 480}, screen);
    const Ray right = ScreenPointToRay(cam, *MainCamera(h.GetScene()), {540, 480}, screen);
    EXPECT_GT(left.direction.x, 0.0f);
    EXPECT_LT(right.direction.x, 0.0f);

    PickHit hit;
    // The middle of the screen looks straight at the box. The mask has all its bits set, so no
    // layer is left out.
    ASSERT_TRUE(PickFromScreen(h.GetScene(), screen * 0.5f, screen, 100.0f, ~0u, hit));
    EXPECT_EQ(hit.object, box);
    // Close to a corner of the screen, where the ray passes the only body by and the pick has to
    // report a miss.
    EXPECT_FALSE(PickFromScreen(h.GetScene(), {5, 950}, screen, 100.0f, ~0u, hit));
}

}  // namespace
}  // namespace eng
