// The smart ball table's launcher and ball, and what the screen shows: the coin counter and the
// launch control (the whole screen below the UI: hold it to launch).
#include <array>

#include "engine/engine.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/scene_art.hpp"
#include "game/frontend/front_parts.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/media/digit_system.hpp"
#include "game/scenes/hud_captions.hpp"
#include "game/smartball/sm_start.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_frame.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

namespace fr = smartball::frame;
using eng::vec2;
using eng::vec3;
using machine::MachineDesc;
using machine::PartDesc;
using machine::PartKind;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;
using scenes::Paint;
using scenes::Rgb;

// The ball is described once, as a template. AddSmartBallLauncherAndScreen looks it up under the
// same name and hands it to the launcher as its ballPrefab.
void AddBall(MachineDesc& d) {
    PartDesc ball;
    ball.name = SMART_BALL_TEMPLATE;
    ball.isTemplate = true;
    ball.kind = PartKind::Dynamic;
    ball.shape = machine::PartShape::Sphere;
    ball.size = vec3(fr::BALL_RADIUS);
    ball.tag = Globals::TAG_LOTTERY_BALL;
    ball.layer = LAYER_SMART_LAUNCH;
    ball.mass = 1.0f;
    ball.friction = 0.2f;
    ball.angularDrag = 0.05f;
    ball.continuous = true;
    ball.look = Paint(Rgb(0xDDE3EA), 0.95f, 1.0f);
    ball.instanced = true;
    d.parts.push_back(ball);
}

// The launcher's x comes from the table's start angle through SweepX, and the component gets that
// same angle, so the object's place and the component's state agree at the start.
void AddLauncher(MachineDesc& d, const smartball::SmartBallTable& table) {
    d.parts.push_back(scenes::AnchorPart(SMART_LAUNCHER, vec3(Sm_Start::SweepX(table.startAngle), fr::LAUNCH_Y, fr::LAUNCH_Z)));
    PartDesc head = scenes::BoxPart("LauncherHead", PartKind::Decoration, vec3(0.0f, 0.3f, 0.9f), vec3(0.7f, 0.3f, 0.3f));
    head.parent = SMART_LAUNCHER;
    head.look = Paint(Rgb(table.colors.accent), 0.6f, 0.4f);
    d.parts.push_back(head);
    // Copied out of the table because the description keeps the lambda and runs it later, when the
    // machine is built; a reference to the table might be dangling by then.
    const float boundMax = table.boundMax, angle = table.startAngle;
    d.attachments.push_back(Attach<Sm_Start>(SMART_LAUNCHER, [boundMax, angle](Sm_Start& start, eng::GameObject&) {
        start.boundMax = boundMax;
        start.angle = angle;
    }));
}

// Attach sets up a component by itself, while Link can also look up other objects by name. The
// names in both must match the parts added here and in AddLauncher.
void AddScreen(MachineDesc& d) {
    // Under the counter (made first): a touch anywhere else holds the launcher.
    PartDesc area = scenes::ScreenPart("LaunchArea", vec2(0.0f));
    // The zero size above is no mistake: stretching makes the area fill the screen.
    area.stretch = true;
    d.parts.push_back(area);
    d.attachments.push_back(Attach<eng::ui::UiPointerArea>("LaunchArea"));
    // The launcher is looked up once, when the machine is linked, and both handlers keep the plain
    // pointer. It must therefore live as long as the launch area can receive touches. Pressing
    // calls ClickEnter and letting go calls ClickExit, so the two come as a pair around a hold.
    d.attachments.push_back(Link<eng::ui::UiPointerArea>("LaunchArea", [](eng::ui::UiPointerArea& pointer, const Resolver& names) {
        Sm_Start* launcher = &names.Get<Sm_Start>(SMART_LAUNCHER);
        pointer.onPointerDown = [launcher](const eng::ui::UiPointer&) { launcher->ClickEnter(); };
        pointer.onPointerUp = [launcher](const eng::ui::UiPointer&) { launcher->ClickExit(); };
    }));

    // The balance in the same coin frame as on the title, so it reads as the player's coins.
    machine::PartDesc& frame = scenes::AddPicture(d, "CoinFrame", "", vec2(0.0f, -90.0f), assets::Key(assets::TitleImage::CoinCounter), 0.85f);
    frame.anchor = vec2(0.5f, 1.0f);
    // Same anchor and height as the frame, 36 units to its right: the offset the title gives its
    // own balance digits inside the counter picture.
    PartDesc counter = scenes::ScreenPart("CoinDigit", vec2(400.0f, 100.0f), vec2(36.0f, -90.0f));
    counter.anchor = vec2(0.5f, 1.0f);
    d.parts.push_back(counter);
    d.attachments.push_back(Attach<DigitSystem>("CoinDigit", [](DigitSystem& digit, eng::GameObject& o) {
        // The index is the digit's value, so sprite 7 has to be the picture of a 7.
        for (int i = 0; i < 10; ++i)
            digit.numSprite[static_cast<size_t>(i)] = scenes::SharedImage(o.GetScene().GetEngine(), {assets::ImageSet::Digit, i});
        digit.centerMode = DigitSystem::CENTERING::CENTER;
        digit.defaultSize = 0.8f;
        digit.maxSize = 1.05f;
    }));
    // This link exists only when the screen is built. Without the screen the launcher's coinDigit
    // keeps its default value.
    d.attachments.push_back(Link<Sm_Start>(SMART_LAUNCHER, [](Sm_Start& start, const Resolver& names) {
        start.coinDigit = &names.Get<DigitSystem>("CoinDigit");
    }));
}

}  // namespace

// The ball link is made with or without a screen, since launching needs the template in both
// cases. Just the counter, the launch area and the captions depend on withScreen.
void AddSmartBallLauncherAndScreen(MachineDesc& d, const smartball::SmartBallTable& table, const SmartBallSceneOptions& options) {
    AddBall(d);
    AddLauncher(d, table);
    d.attachments.push_back(Link<Sm_Start>(SMART_LAUNCHER, [](Sm_Start& start, const Resolver& names) {
        start.ballPrefab = &names.Object(SMART_BALL_TEMPLATE);
    }));
    if (options.withScreen) {
        AddScreen(d);
        AddSmartBallHud(d, table, options.japanese);
    }
}

// Only describes the table; no object exists until the description is passed to BuildMachine.
machine::MachineDesc SmartBallTableDesc(const smartball::SmartBallTable& table, const SmartBallSceneOptions& options) {
    MachineDesc d;
    d.name = "smart ball " + table.source;
    AddSmartBallGeometry(d, table);
    AddSmartBallLauncherAndScreen(d, table, options);
    return d;
}

}  // namespace game
