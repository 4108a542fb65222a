#pragma once
// Runs the screen UI of the current scene: once per frame it turns the window pointer into canvas
// units, finds the topmost element under it and sends the pointer events (see ui_pointer.hpp); when
// the frame is drawn it lists the UI quads in hierarchy order.
//
// Elements are objects with a UiRect. Draw order: parents before children, children in order, root
// objects in creation order; an object's image comes before its text. Inactive objects and their
// subtrees are skipped. Hits are tested from the top of that order down; the first element that
// takes hits (an image or text with raycastTarget, or a UiPointerArea) stops the search, so an
// element under it hears nothing.
//
// The engine's part, each frame:
//   ui.ProcessInput(scene, input);   after the physics steps, before Update()
//   ui.Build(scene, frame);          when rendering, after the scene's renderers filled the frame
//   ui.Reset();                      when the scene is replaced (drops the old scene's hover/press)
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/input.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace eng::assets {
class FontFace;
}

namespace eng::ui {

class UiButton;
class UiImage;
class UiPointerArea;
class UiText;

// One element as laid out this frame, with the parts the UI reads (null where absent).
struct UiElement {
    GameObject* object = nullptr;
    UiLayout layout;
    float alpha = 1.0f;          // enclosing groups' opacity
    bool takesPointer = true;    // no enclosing group blocks the pointer
    UiImage* image = nullptr;
    UiText* text = nullptr;
    UiButton* button = nullptr;
    UiPointerArea* area = nullptr;

    bool TakesHits() const;
    // Where a touch finds it: the layout grown by its image's hit margin.
    UiLayout HitLayout() const;
};

class UiSystem {
public:
    // `renderer` receives the text pictures; null keeps them as images (headless runs). The canvas
    // is the reference canvas (kReferenceCanvas), the same one UiRect::Layout() assumes.
    explicit UiSystem(render::Renderer* renderer = nullptr);

    void SetDefaultFonts(std::vector<const assets::FontFace*> fonts) { defaultFonts_ = std::move(fonts); }

    void ProcessInput(Scene& scene, const InputState& input);
    // Appends this frame's UI quads to frame.ui and sets frame.canvasSize; rasterises changed text.
    void Build(Scene& scene, render::RenderFrame& frame);
    // Forgets hover and press without sending events (their objects belong to a scene that is gone).
    void Reset();

    // The pointer as of the last ProcessInput.
    const CanvasMapping& Mapping() const { return mapping_; }
    glm::vec2 PointerCanvasPosition() const { return pointer_.canvasPosition; }
    // The topmost element taking hits under the pointer, or null.
    GameObject* PointerTarget(const Scene& scene) const;
    // True when the pointer is over any element that takes hits: touches there belong to the UI.
    bool IsPointerOverUi() const { return targetId_ != 0; }
    // True when the pointer's target is `object` or inside it. A full-screen drop area placed first
    // under the canvas is the target exactly where no button or panel above it takes the touch.
    bool IsPointerOver(const Scene& scene, const GameObject& object) const;

    // The topmost element taking hits at a canvas point, laid out as of now.
    GameObject* HitTest(Scene& scene, glm::vec2 canvasPosition);
    // Every element of the scene in draw order, laid out as of now.
    const std::vector<UiElement>& Elements(Scene& scene);

private:
    struct HandlerRef {
        uint64_t object = 0;
        UiPointerHandler* handler = nullptr;
        bool operator==(const HandlerRef& o) const { return object == o.object && handler == o.handler; }
    };

    void Collect(Scene& scene);
    void Visit(GameObject& object, const UiLayout& parent, float alpha, bool takesPointer, bool inUi);
    GameObject* TopmostHit(glm::vec2 canvasPosition) const;
    void UpdateHover(Scene& scene, GameObject* target);
    void Press(Scene& scene, GameObject* target);
    void Release(Scene& scene, GameObject* target);
    void Drag(Scene& scene);
    UiPointerHandler* Resolve(const Scene& scene, const HandlerRef& ref) const;

    render::Renderer* renderer_;
    std::vector<const assets::FontFace*> defaultFonts_;
    std::vector<UiElement> elements_;
    std::vector<GameObject*> roots_;  // of the trees with elements, this frame

    const Scene* scene_ = nullptr;
    CanvasMapping mapping_;
    UiPointer pointer_;
    uint64_t targetId_ = 0;
    std::vector<HandlerRef> hovered_;  // innermost first
    uint64_t pressedId_ = 0;
    std::vector<HandlerRef> pressed_;
    // What the event loops walk; kept between frames for their storage only.
    std::vector<HandlerRef> hoverBefore_, hoverNow_, pressCalls_, releaseCalls_;
};

}  // namespace eng::ui
