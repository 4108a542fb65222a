#pragma once
// Pointer events of the screen UI. The UiSystem finds the topmost element under the pointer and
// sends events to the pointer handlers on it or, if it has none, on its nearest ancestor that has
// some (so a button's label counts as the button):
//   OnPointerEnter / OnPointerExit  to every handler on the hovered element and its ancestors, when
//                                   the pointer comes onto / leaves them; always paired
//   OnPointerDown                   to the handlers of the element pressed
//   OnPointerDrag                   to those handlers every frame while the pointer stays down
//   OnPointerUp                     to those same handlers when the pointer goes up, wherever it is
//   OnPointerClick                  after OnPointerUp, if it went up over the same element
#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace eng::ui {

struct UiPointer {
    glm::vec2 canvasPosition{0.0f};  // canvas units, origin bottom-left
    glm::vec2 windowPosition{0.0f};  // window pixels, origin bottom-left
};

class UiPointerHandler : public Component {
public:
    virtual void OnPointerEnter(const UiPointer&) {}
    virtual void OnPointerExit(const UiPointer&) {}
    virtual void OnPointerDown(const UiPointer&) {}
    virtual void OnPointerDrag(const UiPointer&) {}
    virtual void OnPointerUp(const UiPointer&) {}
    virtual void OnPointerClick(const UiPointer&) {}
};

}  // namespace eng::ui
