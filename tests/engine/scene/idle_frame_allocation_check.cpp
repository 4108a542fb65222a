// A frame in which nothing happens must not touch the heap: the frame loop and the frame build keep
// every list they fill from one frame to the next. The scene is shaped like a played table at rest:
// static scenery, 2,000 instanced coins lying still on their bodies, glow sprites, a camera and a
// light, one decoration turned by code every frame, a component waiting for its inactive object,
// and a screen UI with the pointer resting on a button over a full-screen drop area.
//
// This executable counts with the test support's counting allocator (it replaces the global
// operator new), which is why it is not part of engine_tests.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "support/counting_allocator.hpp"
#include "support/headless_harness.hpp"

namespace eng {
namespace {

constexpr int kCoins = 2000;
constexpr int kSprites = 12;

// Turns its object a little every frame, as a spinning sign does.
class Spin : public ComponentOf<Spin> {
public:
    void Update() override { Object().SetLocalEulerAngles({0.0f, angle += 1.0f, 0.0f}); }
    float angle = 0.0f;
};

void BuildRestingTable(Scene& s) {
    GameObject& camera = s.CreateObject("Main Camera");
    camera.SetPosition({0.0f, 20.0f, 24.0f});
    camera.SetEulerAngles({40.0f, 180.0f, 0.0f});
    camera.AddComponent<CameraComponent>();
    s.CreateObject("Light").AddComponent<LightComponent>();

    GameObject& table = s.CreateObject("Table");
    table.SetPosition({0.0f, -0.5f, 0.0f});
    phys::BodyDesc floor;
    floor.type = phys::BodyType::Static;
    floor.shape = phys::Shape::MakeBox({20.0f, 0.5f, 20.0f});
    table.AddComponent<RigidBody>(floor);
    table.AddComponent<MeshRenderer>(1, render::Material{});
    GameObject& rail = s.CreateObject("Rail", &table);
    rail.SetLocalPosition({0.0f, 1.0f, -19.0f});
    rail.AddComponent<MeshRenderer>(2, render::Material{});

    GameObject& sign = s.CreateObject("Sign", &rail);
    sign.SetLocalPosition({0.0f, 2.0f, 0.0f});
    sign.AddComponent<MeshRenderer>(3, render::Material{});
    sign.AddComponent<Spin>();

    GameObject& stored = s.CreateObject("Stored");
    stored.SetActive(false);
    stored.AddComponent<Spin>();  // waits to start until its object is shown
    stored.AddComponent<MeshRenderer>(3, render::Material{});

    // Apart from each other, each lying flat on the table, so the heap comes to rest quickly.
    phys::BodyDesc coinBody;
    coinBody.shape = phys::Shape::MakeCylinder(0.28f, 0.05f);
    coinBody.mass = 0.01f;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = s.CreateObject("Coin");
        coin.SetPosition({-17.5f + 0.78f * static_cast<float>(i % 45), 0.05f, -17.5f + 0.78f * static_cast<float>(i / 45)});
        coin.AddComponent<RigidBody>(coinBody);
        auto& mr = coin.AddComponent<MeshRenderer>(4, render::Material{});
        mr.instanced = true;
        mr.SetColor({1.0f, 0.8f, 0.3f, 1.0f});
    }
    for (int i = 0; i < kSprites; ++i) {
        GameObject& glow = s.CreateObject("Glow");
        glow.SetPosition({-6.0f + static_cast<float>(i), 2.0f, -10.0f});
        Sprite sprite;
        sprite.texture = 1;
        glow.AddComponent<SpriteRenderer>(sprite).sortingOrder = i % 3;
    }

    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<ui::UiRect>().Stretch();
    GameObject& drop = s.CreateObject("Drop area", &canvas);
    drop.AddComponent<ui::UiRect>().Stretch();
    drop.AddComponent<ui::UiPointerArea>();
    GameObject& panel = s.CreateObject("Panel", &canvas);
    panel.AddComponent<ui::UiRect>(glm::vec2(900.0f, 300.0f), glm::vec2(0.0f, -700.0f));
    panel.AddComponent<ui::UiImage>();
    panel.AddComponent<ui::UiGroup>().alpha = 0.8f;
    GameObject& button = s.CreateObject("Button", &panel);
    button.AddComponent<ui::UiRect>(glm::vec2(200.0f, 100.0f));
    button.AddComponent<ui::UiImage>(2);
    button.AddComponent<ui::UiButton>();
    GameObject& label = s.CreateObject("Label", &button);
    label.AddComponent<ui::UiRect>().Stretch();
    label.AddComponent<ui::UiText>("Bet");
}

TEST(IdleFrame, AllocatesNothing) {
    test::HeadlessHarness h;
    h.Load("Resting table", BuildRestingTable);
    InputState& input = h.GetEngine().Input();
    input.screenSize = {540.0f, 960.0f};
    input.pointerPosition = {270.0f, 130.0f};  // on the button, over the drop area
    render::RenderFrame frame;
    // Two seconds for the coins to settle and every list to reach its size.
    for (int i = 0; i < 120; ++i) {
        h.GetEngine().Frame(1.0f / 60.0f);
        h.GetEngine().BuildFrame(frame);
    }

    const uint64_t stepsBefore = h.Clock().step;
    test::StartCountingAllocations();
    for (int i = 0; i < 60; ++i) {
        h.GetEngine().Frame(1.0f / 60.0f);
        h.GetEngine().BuildFrame(frame);
    }
    EXPECT_EQ(test::StopCountingAllocations(), 0) << "allocations in a second of idle frames";

    // What the counted frames did, so an empty scene cannot pass for an idle one.
    EXPECT_GE(h.Clock().step - stepsBefore, 49u);
    ASSERT_EQ(frame.instanced.size(), 1u);
    EXPECT_EQ(frame.instanced[0].worlds.size(), static_cast<size_t>(kCoins));
    EXPECT_EQ(frame.meshes.size(), 3u);
    EXPECT_EQ(frame.sprites.size(), static_cast<size_t>(kSprites));
    EXPECT_EQ(frame.ui.size(), 2u);
    EXPECT_TRUE(h.GetEngine().Ui().IsPointerOverUi());
    EXPECT_EQ(h.GetEngine().Ui().PointerTarget(h.GetScene()), h.GetScene().Find("Button"));
}

}  // namespace
}  // namespace eng
