#pragma once
// A rectangle that reports pointer events to callbacks. It takes hits over its whole UiRect by
// itself (no image needed), so an invisible full-screen area under the rest of the UI catches the
// touches nothing above it wants.
#include <functional>

#include "engine/ui/ui_pointer.hpp"

namespace eng::ui {

class UiPointerArea : public ComponentOf<UiPointerArea, UiPointerHandler> {
public:
    using Callback = std::function<void(const UiPointer&)>;
    Callback onPointerEnter;
    Callback onPointerExit;
    Callback onPointerDown;
    Callback onPointerUp;
    Callback onPointerClick;
    // False: the area hears events only through its children's hits.
    bool raycastTarget = true;

    void OnPointerEnter(const UiPointer& p) override { Call(onPointerEnter, p); }
    void OnPointerExit(const UiPointer& p) override { Call(onPointerExit, p); }
    void OnPointerDown(const UiPointer& p) override { Call(onPointerDown, p); }
    void OnPointerUp(const UiPointer& p) override { Call(onPointerUp, p); }
    void OnPointerClick(const UiPointer& p) override { Call(onPointerClick, p); }

private:
    static void Call(const Callback& f, const UiPointer& p) {
        if (f) f(p);
    }
};

}  // namespace eng::ui
