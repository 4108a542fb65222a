// The slot's objects from the home camera: the cards read left to right, the display and the
// checker pocket's whole sweep are on screen, and the screen parts sit inside the canvas.
#include "engine/render/projection.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/attractions/slot_fixture.hpp"
#include "game/pusher/checker.hpp"
#include "game/pusher/table_layout.hpp"

namespace game::testing {
namespace {

class SlotLayoutTest : public SlotSceneTest {
protected:
    // Window pixels of a world point on the portrait reference screen.
    eng::vec3 OnScreen(eng::vec3 world) {
        eng::Scene& scene = *engine->CurrentScene();
        eng::GameObject& camera = scene.CreateObject("HomeCamera");
        camera.SetLocalPosition(eng::vec3(table::CAMERA_X, table::CAMERA_Y, table::CAMERA_Z));
        camera.SetLocalEulerAngles(eng::vec3(table::CAMERA_PITCH, table::CAMERA_YAW, 0.0f));
        eng::render::Camera view;
        view.view = eng::ViewMatrix(camera);
        view.fovYDegrees = 60.0f;
        scene.Destroy(camera);
        return eng::render::WorldToWindow(view, eng::ui::kReferenceCanvas, world);
    }
    static bool Inside(eng::vec3 p, float margin = 20.0f) {
        return p.z < 1.0f && p.x > margin && p.x < eng::ui::kReferenceCanvas.x - margin && p.y > margin &&
               p.y < eng::ui::kReferenceCanvas.y - margin;
    }
};

TEST_F(SlotLayoutTest, CardsLampsAndIndicatorAreOnScreenInReadingOrder) {
    session.state.globals.canWinCoin = false;
    Build();
    SlotManager& slot = Slot();
    float lastX = -1.0f;
    for (eng::GameObject* card : slot.slotObj) {
        const eng::vec3 p = OnScreen(card->Position());
        EXPECT_TRUE(Inside(p)) << card->Name() << " at " << p.x << ", " << p.y;
        EXPECT_GT(p.x, lastX) << card->Name();  // card 0 left, card 2 right
        lastX = p.x;
    }
    lastX = -1.0f;
    for (eng::SpriteRenderer* lamp : slot.stockObj) {
        const eng::vec3 p = OnScreen(lamp->Object().Position());
        EXPECT_TRUE(Inside(p)) << lamp->Object().Name();
        EXPECT_GT(p.x, lastX) << lamp->Object().Name();  // the queue's front on the left
        lastX = p.x;
    }
    EXPECT_TRUE(Inside(OnScreen(slot.nowStockObj->Position())));
    // Pictures face the camera, so they are neither mirrored nor edge-on.
    const eng::vec3 toCamera = eng::vec3(table::CAMERA_X, table::CAMERA_Y, table::CAMERA_Z) - slot.slotObj[1]->Position();
    EXPECT_LT(glm::dot(slot.slotObj[1]->Forward(), glm::normalize(toCamera)), -0.7f);
}

TEST_F(SlotLayoutTest, TheCheckerPocketStaysInViewAcrossItsSweep) {
    session.state.globals.canWinCoin = false;
    Build();
    for (int quarter = 0; quarter < 4; ++quarter) {
        RunSteps(200);
        const eng::vec3 p = OnScreen(made.checkerPocket->Position());
        EXPECT_TRUE(Inside(p)) << "after " << (quarter + 1) * 200 << " steps";
        EXPECT_TRUE(Inside(OnScreen(made.checker->startSprite->Object().Position())));
    }
}

TEST_F(SlotLayoutTest, ScreenPartsSitInsideTheCanvasAndThePanelsStartAboveIt) {
    Build();
    auto centre = [](eng::GameObject* o) { return o->GetComponent<eng::ui::UiRect>()->Layout().CanvasCenter(); };
    for (eng::GameObject* lamp : Slot().goalBonusObj) {
        const eng::vec2 c = centre(lamp);
        EXPECT_GT(c.x, 0.0f);
        EXPECT_LT(c.x, 1080.0f);
        EXPECT_GT(c.y, 960.0f);
        EXPECT_LT(c.y, 1920.0f);
    }
    const eng::vec2 fever = centre(made.feverDisplay);
    EXPECT_GT(fever.x, 540.0f);
    EXPECT_LT(fever.x, 1080.0f);
    // Out of view until the eighth lamp brings it in; in view once slid to its place.
    made.panelGroup->SetActive(true);
    for (eng::GameObject* panel : Slot().goalBonusPanelObj) EXPECT_GT(centre(panel).y, 1920.0f);
    made.panelGroup->GetComponent<eng::ui::UiRect>()->anchoredPosition.y = SlotManager::PANEL_IN_Y;
    for (eng::GameObject* panel : Slot().goalBonusPanelObj) {
        const eng::ui::UiLayout layout = panel->GetComponent<eng::ui::UiRect>()->Layout();
        eng::vec2 corners[4];
        layout.CanvasCorners(corners);
        for (const eng::vec2& c : corners) {
            EXPECT_GE(c.x, 0.0f) << panel->Name();
            EXPECT_LE(c.x, 1080.0f) << panel->Name();
            EXPECT_GT(c.y, 0.0f) << panel->Name();
        }
    }
}

}  // namespace
}  // namespace game::testing
