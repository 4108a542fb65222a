// Every control of the game's screens is a fingertip across on the smallest phone, is found by a
// touch over the whole of that area, sits on the screen and overlaps no other control: the title,
// the pusher table with its menu open and its guide, and a smart ball table with its menu open.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frontend/first_run_guide.hpp"
#include "game/frontend/menu.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"

namespace game {
namespace {

using eng::ui::TouchTarget;

struct Screen {
    const char* name;
    eng::vec2 safeAreaCss;  // the part of the page the game is shown in
};

// The phone shapes the page supports, each at its narrowest (360 CSS px), a notch and a home bar
// taken off the taller ones: the browser test's shapes.
const Screen kPhones[] = {
    {"9:21 less a notch", {360.0f, 790.0f}},
    {"9:16 less a notch", {360.0f, 590.0f}},
    {"3:4 column less a notch", {442.5f, 590.0f}},
};

class TouchTargets : public ::testing::Test {
protected:
    void Open(const std::string& scene, const char* language) {
        engine_.reset();  // the last screen's scene leaves (and saves) with the session it had
        device_ = std::make_unique<eng::HeadlessDevice>(language, ::testing::TempDir() + "cc_touch_targets");
        session_ = std::make_unique<GameSession>();
        session_->settings.language = language;
        // Every optional control shown: the privacy link and the game's page.
        session_->settings.privacyUrl = "https://example.org/privacy";
        session_->settings.siteUrl = "https://example.org/";
        eng::EngineConfig config;
        config.seed = 5;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.device = device_.get();
        engine_ = std::make_unique<eng::Engine>(std::move(config));
        RegisterScenes(*engine_, *session_);
        engine_->LoadScene(scene);
        Run(3);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Frame(0.02f);
    }

    eng::Scene& Scene() { return *engine_->CurrentScene(); }

    // Slides the scene's menu open (either kind) and lets the slide finish.
    void OpenMenu() {
        eng::GameObject* panel = Scene().Find(MENU_PANEL);
        ASSERT_NE(panel, nullptr);
        if (Menu* menu = panel->GetComponent<Menu>()) menu->ClickMenu();
        else if (Menu2* menu2 = panel->GetComponent<Menu2>()) menu2->ClickMenu();
        else FAIL() << "no menu on " << MENU_PANEL;
        Run(30);
    }

    // The checks on the controls shown now (only those inside `over`, a sheet over the rest,
    // when given); `what` names the screen. Every control, shown or not, is a fingertip across.
    // Returns how many shown controls it checked.
    int CheckShown(const std::string& what, const eng::GameObject* over = nullptr) {
        const std::vector<TouchTarget> targets = eng::ui::TouchTargets(Scene());
        std::vector<TouchTarget> shown;
        for (const TouchTarget& t : targets) {
            EXPECT_GE(std::min(t.Size().x, t.Size().y), eng::ui::kFingerUnits)
                << what << ": " << t.object->Name() << " is " << t.Size().x << " x " << t.Size().y << " units";
            if (t.shown && (!over || Inside(*t.object, *over))) shown.push_back(t);
        }
        for (const TouchTarget& t : shown) {
            const std::string name = what + ": " + t.object->Name();
            EXPECT_TRUE(t.min.x >= 0.0f && t.min.y >= 0.0f && t.max.x <= eng::ui::kReferenceCanvas.x &&
                        t.max.y <= eng::ui::kReferenceCanvas.y)
                << name << " reaches past the screen (" << t.min.x << ", " << t.min.y << ") to (" << t.max.x << ", " << t.max.y << ")";
            // A touch just inside each corner of the area, and in its middle, finds this control.
            const eng::vec2 inset(2.0f);
            for (eng::vec2 p : {t.min + inset, t.max - inset, eng::vec2(t.min.x + 2.0f, t.max.y - 2.0f),
                                eng::vec2(t.max.x - 2.0f, t.min.y + 2.0f), (t.min + t.max) * 0.5f}) {
                const eng::GameObject* hit = engine_->Ui().HitTest(Scene(), p);
                while (hit && hit != t.object) hit = hit->Parent();
                EXPECT_EQ(hit, t.object) << name << " is not found by a touch at (" << p.x << ", " << p.y << ")";
            }
            for (const TouchTarget& other : shown) {
                if (&other <= &t) continue;
                const bool apart = t.max.x <= other.min.x || other.max.x <= t.min.x || t.max.y <= other.min.y || other.max.y <= t.min.y;
                EXPECT_TRUE(apart) << name << " overlaps " << other.object->Name();
            }
        }
        return static_cast<int>(shown.size());
    }

    static bool Inside(const eng::GameObject& object, const eng::GameObject& ancestor) {
        for (const eng::GameObject* o = &object; o; o = o->Parent())
            if (o == &ancestor) return true;
        return false;
    }

    std::unique_ptr<eng::HeadlessDevice> device_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(TouchTargets, TheRuleMakesAFingertipOnEverySupportedPhone) {
    for (const Screen& phone : kPhones) {
        const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit(phone.safeAreaCss);
        EXPECT_GE(eng::ui::kFingerUnits * mapping.scale, eng::ui::kFingerCss) << phone.name;
    }
    // And no more than the rule needs on the smallest: a control is not made bigger than a finger asks.
    const float smallest = eng::ui::CanvasMapping::Fit(eng::ui::kSmallestSafeAreaCss).scale;
    EXPECT_LT((eng::ui::kFingerUnits - 1.0f) * smallest, eng::ui::kFingerCss);
}

TEST_F(TouchTargets, TheTitleInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        Open(TITLE_SCENE, language);
        // Seven games, four bets, four code keys and the game's page at least.
        EXPECT_GE(CheckShown(std::string("title, ") + language), 16);
    }
}

TEST_F(TouchTargets, ThePusherTableItsGuideAndItsMenu) {
    for (const char* language : {"en", "ja"}) {
        Open(MAIN_GAME_SCENE, language);
        const std::string what = std::string("pusher table, ") + language;
        // The guide over the table (as a first visit or the menu opens it): its two buttons are
        // all a finger finds.
        eng::GameObject* guideObject = Scene().Find(FirstRunGuide::OBJECT_NAME);
        ASSERT_NE(guideObject, nullptr);
        FirstRunGuide* guide = guideObject->GetComponent<FirstRunGuide>();
        guide->Open();
        Run(1);
        ASSERT_TRUE(guide->IsOpen() && guide->sheet) << what;
        EXPECT_EQ(CheckShown(what + ", guide open", guide->sheet), 2);
        guide->Close();
        Run(3);
        OpenMenu();
        // The menu button, the movie, loyal, privacy, title and guide buttons, and two sliders.
        EXPECT_EQ(CheckShown(what + ", menu open"), 8);
    }
}

TEST_F(TouchTargets, ASmartBallTableWithItsMenuOpen) {
    Open(SmartBallSceneName(1), "en");
    OpenMenu();
    // The menu button, the two sliders and the way back to the title.
    EXPECT_GE(CheckShown("smart ball table 1, menu open"), 4);
}

}  // namespace
}  // namespace game
