/*
 * Checks scripted input from its text form to what a frame sees. InputScript turns lines of time,
 * event and arguments into a list sorted by time, or reports the bad line. NullWindow takes such a
 * script and, at each poll, applies the events its virtual clock has reached. The clock moves only
 * through Advance, so the tests pick exactly which events fall into one frame.
 */
#include "engine/platform/input_script.hpp"

#include <gtest/gtest.h>

#include "engine/platform/null_window.hpp"

namespace {

using eng::InputScript;
using eng::InputState;
using eng::Key;
using eng::NullWindow;

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    auto script = InputScript::Parse(
        "# a click on the button, then the menu\n"
        "0.50 down 270 480\n"
        "\n"
        "0.55 move 280.5 481   # drag a little\n"
        "0.60 up 280 480\n"
        "1.0 key escape\n"
        "0.2 key f11\n"  // out of order: sorted by time
        "2 quit\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->Events();
    // Eight lines of text give six events: the comment line and the blank one add none.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, eng::ScriptedInput::Kind::KeyPress);
    EXPECT_EQ(e[0].key, Key::F11);
    EXPECT_EQ(e[1].kind, eng::ScriptedInput::Kind::PointerDown);
    // The comment after the coordinates is cut off before they are read.
    EXPECT_EQ(e[2].position, glm::vec2(280.5f, 481.0f));
    EXPECT_EQ(e[5].kind, eng::ScriptedInput::Kind::Quit);
}

TEST(InputScript, RejectsBadLinesSayingWhere) {
    // The second case has a good first line, which shows that the line number is counted and not
    // fixed at 1.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"0.5 down 10\n", "line 1"},
        {"0.5 down 1 2\nsoon up 1 2\n", "line 2"},
        {"1 key tab\n", "unknown key"},
        {"1 jump\n", "unknown event"},
        {"1 quit now\n", "unexpected"},
        {"1\n", "expected an event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(NullWindow, ScriptDrivesPointerEdgesOnTheVirtualClock) {
    NullWindow window({540, 960});
    window.SetInputScript(*InputScript::Parse("0.10 down 100 200\n0.30 up 110 210\n0.50 key escape\n"));
    InputState in;
    // Polls first and advances after, so the first call sees t = 0 and the fourth sees t = 0.3.
    auto frame = [&] {
        window.PollEvents(in);
        window.Advance(0.1);
    };
    frame();  // t = 0: nothing yet
    EXPECT_FALSE(in.pointerDown);
    EXPECT_EQ(in.screenSize, glm::vec2(540, 960));
    frame();  // t = 0.1
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_EQ(in.pointerPosition, glm::vec2(100, 200));
    frame();  // t = 0.2: still held, the edge is gone
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_TRUE(in.pointerDown);
    frame();  // t = 0.3
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerDown);
    frame();
    EXPECT_FALSE(in.pointerReleased);
    frame();  // t = 0.5
    EXPECT_TRUE(in.KeyPressed(Key::Escape));
    frame();
    EXPECT_TRUE(in.keysPressed.empty());
    // Seven frames of 0.1 have passed.
    EXPECT_NEAR(window.Now(), 0.7, 1e-9);
}

TEST(NullWindow, AClickWithinOneFrameStillReportsBothEdges) {
    NullWindow window;
    window.SetInputScript(*InputScript::Parse("0.01 down 5 5\n0.02 up 5 5\n"));
    // Advancing before the first poll makes both events due at once. The edges are kept separately
    // from the held state, so a quick click isn't lost although the pointer ends up released.
    window.Advance(0.05);
    InputState in;
    window.PollEvents(in);
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_TRUE(window.GetRenderer().ReadPixels().pixels.empty());
    window.RequestQuit();
    window.PollEvents(in);
    EXPECT_TRUE(in.quitRequested);
}

}  // namespace
