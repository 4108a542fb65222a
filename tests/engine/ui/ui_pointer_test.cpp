// Pointer dispatch: which element a touch belongs to, and the events it hears.
#include "engine/ui/ui_pointer.hpp"

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

using Log = std::vector<std::string>;
using UiPointerTest = UiFixture;

TEST_F(UiPointerTest, TheTopmostElementTakesTheHit) {
    // Draw order: Back, then its child Front, then Later (a root created after Back).
    GameObject& back = ImageElement("Back", {800, 800});
    GameObject& front = ImageElement("Front", {200, 200}, {-200, 0}, &back);
    GameObject& later = ImageElement("Later", {200, 200}, {200, 0});
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(-200, 0)), &front);
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(200, 0)), &later);
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(0, 300)), &back);
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(500, 0)), nullptr);

    // Reordering the hierarchy reorders the hits: Later, moved under Back after Front, is on top.
    later.SetParent(&back, false);
    later.GetComponent<UiRect>()->anchoredPosition = {-200, 0};
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(-200, 0)), &later);
    front.SetParent(nullptr, false);  // re-attached, Front goes to the end of Back's children
    front.SetParent(&back, false);
    EXPECT_EQ(ui.HitTest(S(), kCentre + glm::vec2(-200, 0)), &front);
}

TEST_F(UiPointerTest, ElementsThatTakeNoHitsLetThePointerThrough) {
    GameObject& floor = ImageElement("Floor", {1080, 1920});
    GameObject& glass = ImageElement("Glass", {400, 400});
    glass.GetComponent<UiImage>()->raycastTarget = false;
    GameObject& hidden = ImageElement("Hidden", {400, 400});
    hidden.GetComponent<UiImage>()->visible = false;
    GameObject& off = ImageElement("Inactive", {400, 400});
    off.SetActive(false);
    GameObject& label = Element("Label", {400, 400});
    label.AddComponent<UiText>("Start");
    GameObject& ghost = Element("Ghost", {400, 400});  // a rectangle alone draws and takes nothing
    (void)ghost;
    EXPECT_EQ(ui.HitTest(S(), kCentre), &floor);

    label.GetComponent<UiText>()->raycastTarget = true;
    EXPECT_EQ(ui.HitTest(S(), kCentre), &label);

    // A group that stops taking the pointer (a panel on its way out) passes touches under it.
    GameObject& panel = Element("Panel", {600, 600});
    GameObject& button = ImageElement("Button", {200, 200}, {}, &panel);
    EXPECT_EQ(ui.HitTest(S(), kCentre), &button);
    panel.AddComponent<UiGroup>().blocksPointer = false;
    EXPECT_EQ(ui.HitTest(S(), kCentre), &label);
}

TEST_F(UiPointerTest, EnterAndExitComeInPairsAndNest) {
    GameObject& outer = Element("Outer", {600, 600});
    Listen(outer);
    GameObject& inner = Element("Inner", {200, 200}, {}, &outer);
    Listen(inner);

    Move(kCentre);                      // straight onto Inner, inside Outer: both open, outer first
    Move(kCentre + glm::vec2(10, 10));  // moving within Inner says nothing
    Move(kCentre + glm::vec2(0, 250));  // back to Outer only
    Move(kCentre);
    Move(kCentre + glm::vec2(500, 0));  // off everything at once
    EXPECT_EQ(log, (Log{"Outer enter", "Inner enter", "Inner exit", "Inner enter", "Inner exit", "Outer exit"}));
}

TEST_F(UiPointerTest, AnElementThatLeavesUnderThePointerStillHearsItsExit) {
    GameObject& a = ImageElement("A", {200, 200});
    Listen(a);
    Move(kCentre);
    a.SetActive(false);
    Move(kCentre);
    a.SetActive(true);
    Move(kCentre);
    S().Destroy(a);  // gone for good: nothing is sent to it
    Move(kCentre);
    h.RunFrames(1);
    Move(kCentre);
    EXPECT_EQ(log, (Log{"A enter", "A exit", "A enter"}));
    EXPECT_FALSE(ui.IsPointerOverUi());
}

TEST_F(UiPointerTest, ClickNeedsDownAndUpOnTheSameElement) {
    GameObject& a = ImageElement("A", {200, 200}, {-300, 0});
    Listen(a);
    GameObject& b = ImageElement("B", {200, 200}, {300, 0});
    Listen(b);
    const glm::vec2 onA = kCentre + glm::vec2(-300, 0), onB = kCentre + glm::vec2(300, 0);

    Tap(onA);
    EXPECT_EQ(log, (Log{"A enter", "A down", "A up", "A click"}));
    log.clear();

    Down(onA);
    Move(onB);  // dragged off: the up still goes to A, but it is no click
    Up(onB);
    EXPECT_EQ(log, (Log{"A down", "A exit", "B enter", "A up"}));
    log.clear();

    Down(onB);
    Move(onA);
    Up(onB);  // came back before letting go
    EXPECT_EQ(log, (Log{"B down", "B exit", "A enter", "A exit", "B enter", "B up", "B click"}));
}

TEST_F(UiPointerTest, PressAndReleaseWithinOneFrame) {
    GameObject& a = ImageElement("A", {200, 200});
    Listen(a);
    Frame(kCentre, true, true);  // a quick tap: down and up in one frame
    EXPECT_EQ(log, (Log{"A enter", "A down", "A up", "A click"}));
    log.clear();

    Down(kCentre);
    input.pointerPressed = input.pointerReleased = true;  // up and down again in one frame:
    input.pointerDown = true;                             // the first press ends first
    ui.ProcessInput(S(), input);
    EXPECT_EQ(log, (Log{"A down", "A up", "A click", "A down"}));
}

TEST_F(UiPointerTest, EventsGoToTheNearestElementWithHandlers) {
    GameObject& button = ImageElement("Button", {300, 120});
    Listen(button);
    GameObject& label = Element("Label", {300, 120}, {}, &button);
    label.AddComponent<UiText>("Play").raycastTarget = true;  // even a label that takes hits
    GameObject& icon = ImageElement("Icon", {40, 40}, {}, &label);
    (void)icon;
    Tap(kCentre);
    EXPECT_EQ(log, (Log{"Button enter", "Button down", "Button up", "Button click"}));
    EXPECT_TRUE(ui.IsPointerOver(S(), button));
    EXPECT_EQ(ui.PointerTarget(S()), &icon);
}

TEST_F(UiPointerTest, ButtonsClickOnlyWhenInteractable) {
    int clicks = 0;
    GameObject& b = ImageElement("Button", {300, 120});
    UiButton& button = b.AddComponent<UiButton>();
    button.onClick = [&] { ++clicks; };
    GameObject& area = ImageElement("Below", {1080, 1920});
    area.SetParent(nullptr);
    Tap(kCentre);
    EXPECT_EQ(ui.PointerTarget(S()), &area);  // Below was created later, so it is on top
    b.SetParent(&area, false);                // now the button is above it
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.PointerTarget(S()), &b) << "a dimmed button still shields what is under it";

    button.interactable = true;
    area.AddComponent<UiGroup>().interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "a group can switch off every button inside it";

    area.GetComponent<UiGroup>()->interactable = true;
    Down(kCentre);
    button.interactable = false;  // switched off while held
    Up(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AFullScreenAreaUnderTheRestTakesWhatNothingElseWants) {
    int drops = 0, presses = 0;
    GameObject& dropArea = Element("Drop area", {});
    dropArea.GetComponent<UiRect>()->Stretch();
    dropArea.AddComponent<UiPointerArea>().onPointerDown = [&](const UiPointer&) { ++drops; };
    GameObject& menuButton = ImageElement("Menu", {160, 160}, {400, 820});
    menuButton.AddComponent<UiButton>().onClick = [&] { ++presses; };

    Tap(kCentre + glm::vec2(400, 820));
    EXPECT_TRUE(ui.IsPointerOverUi());
    EXPECT_FALSE(ui.IsPointerOver(S(), dropArea));
    Tap(kCentre);
    EXPECT_TRUE(ui.IsPointerOver(S(), dropArea));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPointerTest, PointerPositionsAreMappedFromTheWindow) {
    // A landscape window shows the canvas in its middle at full height.
    GameObject& a = ImageElement("A", {100, 100}, {-490, 0});  // the canvas's left edge, x 0..100
    Listen(a);
    input.screenSize = {1920, 1080};  // canvas scale 0.5625, canvas x 0 at window x 656.25
    input.pointerPosition = {656.25f + 50 * 0.5625f, 540};
    ui.ProcessInput(S(), input);
    EXPECT_NEAR(ui.PointerCanvasPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(ui.PointerCanvasPosition().y, 960.0f, 1e-3f);
    EXPECT_EQ(log, (Log{"A enter"}));
}

TEST_F(UiPointerTest, CallbacksMayDestroyOrHideWhatTheyBelongTo) {
    GameObject& a = ImageElement("A", {200, 200});
    UiPointerArea& area = Listen(a);
    area.onPointerDown = [&](const UiPointer&) {
        log.push_back("A down");
        S().Destroy(a);
    };
    GameObject& b = ImageElement("B", {200, 200}, {300, 0});
    UiPointerArea& bArea = Listen(b);
    bArea.onPointerClick = [&](const UiPointer&) {
        log.push_back("B click");
        b.SetActive(false);
    };
    Tap(kCentre);
    h.RunFrames(1);  // frees A
    Tap(kCentre + glm::vec2(300, 0));
    Move(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(log, (Log{"A enter", "A down", "B enter", "B down", "B up", "B click", "B exit"}));
}

TEST_F(UiPointerTest, ANewSceneStartsWithNothingHoveredOrHeld) {
    GameObject& a = ImageElement("A", {200, 200});
    Listen(a);
    Down(kCentre);
    h.Load("Next", [](Scene& s) { s.CreateObject("Empty"); });
    Up(kCentre);
    Move(kCentre);
    EXPECT_EQ(log, (Log{"A enter", "A down"}));
    EXPECT_FALSE(ui.IsPointerOverUi());
}

}  // namespace
}  // namespace eng::ui::test
