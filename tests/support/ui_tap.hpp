#pragma once
// Scripted touches on the screen UI, the way a finger would: down on the middle of an element in
// one frame, up in the next, so the UI sees a press and a click.
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_rect.hpp"

namespace test {

inline glm::vec2 WindowPointOf(const eng::Engine& engine, const eng::GameObject& element) {
    const auto* rect = element.GetComponent<eng::ui::UiRect>();
    const glm::vec2 canvas = rect ? rect->Layout().CanvasCenter() : glm::vec2(0.0f);
    return eng::ui::CanvasMapping::Fit(engine.Input().screenSize).CanvasToWindow(canvas);
}

inline void Tap(eng::Engine& engine, const eng::GameObject& element, float frameSeconds = 1.0f / 60.0f) {
    eng::InputState& input = engine.Input();
    input.pointerPosition = WindowPointOf(engine, element);
    input.pointerDown = true;
    input.pointerPressed = true;
    input.pointerReleased = false;
    engine.Frame(frameSeconds);
    input.pointerDown = false;
    input.pointerPressed = false;
    input.pointerReleased = true;
    engine.Frame(frameSeconds);
    input.pointerReleased = false;
}

}  // namespace test
