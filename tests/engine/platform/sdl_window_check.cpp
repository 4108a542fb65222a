// SDL events turned into InputState, on a real (Xvfb) window: events are pushed into SDL's queue
// as the system would deliver them.
#include "engine/platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SdlWindowOptions options;
        options.size = {270, 480};
        options.vsync = false;
        // The events are pushed into SDL's queue, which needs no one to see the window. Where the
        // virtual X server cannot be reached, off screen does as well as a window.
        options.offscreenWithoutDisplay = true;
        std::string error;
        window = eng::CreateSdlWindow(options, &error);
        ASSERT_TRUE(window) << error;
        Poll();  // drain what the window manager sent on opening
    }

    void Poll() { window->PollEvents(input); }

    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    static void KeyDown(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<eng::Window> window;
    eng::InputState input;
};

TEST_F(SdlWindowTest, MouseIsThePointerWithTheOriginAtTheBottomLeft) {
    EXPECT_EQ(input.screenSize, glm::vec2(270, 480));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Poll();
    EXPECT_TRUE(input.pointerPressed);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_EQ(input.pointerPosition, glm::vec2(10, 460));
    Poll();
    EXPECT_FALSE(input.pointerPressed);
    EXPECT_TRUE(input.pointerDown);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    Poll();
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerDown);
    EXPECT_EQ(input.pointerPosition, glm::vec2(30, 440));
}

TEST_F(SdlWindowTest, FirstFingerIsThePointerAndTouchMadeMouseEventsAreDropped) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // SDL's copy of the same touch
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                // a second finger: ignored
    Poll();
    EXPECT_TRUE(input.pointerPressed);
    EXPECT_EQ(input.pointerPosition, glm::vec2(135, 360));
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Poll();
    EXPECT_TRUE(input.pointerDown);
    EXPECT_FALSE(input.pointerReleased);
    EXPECT_EQ(input.pointerPosition, glm::vec2(135, 240));
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Poll();
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerDown);
}

TEST_F(SdlWindowTest, DesktopKeysAndQuit) {
    KeyDown(SDLK_ESCAPE);
    KeyDown(SDLK_F11);
    KeyDown(SDLK_RETURN);
    KeyDown(SDLK_F11, true);  // auto-repeat is not a new press
    KeyDown(SDLK_a);
    Poll();
    EXPECT_EQ(input.keysPressed, (std::vector<eng::Key>{eng::Key::Escape, eng::Key::F11, eng::Key::Enter}));
    Poll();
    EXPECT_TRUE(input.keysPressed.empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Poll();
    EXPECT_TRUE(input.quitRequested);
}

TEST_F(SdlWindowTest, ClockIsMonotonic) {
    double a = window->Now();
    SDL_Delay(5);
    double b = window->Now();
    EXPECT_GT(b, a);
    EXPECT_LT(b - a, 1.0);
}

}  // namespace

// Every window closes its connection to the display when it goes, so between two windows of one
// process the X server sees its last client leave. A server that resets then (Xvfb unless told
// -noreset) drops connections made while it resets, and the next window finds no display and falls
// back to drawing off screen: a test's second window failing on a slow machine only. Windows
// opened one after another, none kept open in between, show whether the display stays.
TEST(SdlWindowInARow, EveryWindowFindsTheDisplayTheLastOneLeft) {
    for (int i = 0; i < 40; ++i) {
        eng::SdlWindowOptions options;
        options.size = {64, 64};
        options.vsync = false;
        std::string error;
        std::unique_ptr<eng::Window> window = eng::CreateSdlWindow(options, &error);
        ASSERT_TRUE(window) << "window " << i + 1 << " in a row: " << error;
    }
}
