#pragma once
// A scene to build UI in, a UiSystem over it, and a pointer driven in canvas units through a
// half-size window (540 x 960), so every test also goes through the window-to-canvas mapping.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/headless_harness.hpp"

namespace eng::ui::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() { h.Load("Ui", [](Scene&) {}); }

    Scene& S() { return h.GetScene(); }

    // An element with a rectangle placed at `position` from the parent's centre.
    GameObject& Element(const std::string& name, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f),
                        GameObject* parent = nullptr) {
        GameObject& o = S().CreateObject(name, parent);
        o.AddComponent<UiRect>(size, position);
        return o;
    }
    GameObject& ImageElement(const std::string& name, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f),
                             GameObject* parent = nullptr) {
        GameObject& o = Element(name, size, position, parent);
        o.AddComponent<UiImage>();
        return o;
    }

    // One frame of input with the pointer at a canvas point.
    void Frame(glm::vec2 canvas, bool pressed = false, bool released = false) {
        input.screenSize = glm::vec2(540.0f, 960.0f);
        input.pointerPosition = canvas * 0.5f;
        input.pointerPressed = pressed;
        input.pointerReleased = released;
        if (pressed) input.pointerDown = true;
        if (released) input.pointerDown = false;
        ui.ProcessInput(S(), input);
    }
    void Move(glm::vec2 canvas) { Frame(canvas); }
    void Down(glm::vec2 canvas) { Frame(canvas, true, false); }
    void Up(glm::vec2 canvas) { Frame(canvas, false, true); }
    void Tap(glm::vec2 canvas) {
        Down(canvas);
        Up(canvas);
    }

    // Records every event of a pointer area as "<name> <event>".
    UiPointerArea& Listen(GameObject& o) {
        UiPointerArea& a = o.AddComponent<UiPointerArea>();
        const std::string name = o.Name();
        a.onPointerEnter = [this, name](const UiPointer&) { log.push_back(name + " enter"); };
        a.onPointerExit = [this, name](const UiPointer&) { log.push_back(name + " exit"); };
        a.onPointerDown = [this, name](const UiPointer&) { log.push_back(name + " down"); };
        a.onPointerUp = [this, name](const UiPointer&) { log.push_back(name + " up"); };
        a.onPointerClick = [this, name](const UiPointer&) { log.push_back(name + " click"); };
        return a;
    }

    static constexpr glm::vec2 kCentre{540.0f, 960.0f};

    std::vector<std::string> log;
    // Declared before the scene: labels free their textures in it when the scene goes.
    render::NullRenderer renderer;
    ::test::HeadlessHarness h;
    UiSystem ui;
    InputState input;
};

}  // namespace eng::ui::test
