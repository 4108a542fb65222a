#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace eng::ui {
namespace {

// Components by exact type: the UI's own parts are final classes, and comparing type ids is much
// cheaper than dynamic_cast, which matters for the thousands of coins the walk passes every frame.
template <class T>
T* Exactly(Component& c) {
    return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
}

const UiRect* RectOf(const GameObject& o) {
    for (const auto& c : o.Components())
        if (const UiRect* r = Exactly<UiRect>(*c)) return r;
    return nullptr;
}

bool HasHandler(const GameObject& o) {
    for (const auto& c : o.Components())
        if (c->enabled && dynamic_cast<const UiPointerHandler*>(c.get())) return true;
    return false;
}

// The element that answers for a hit: the target itself or its nearest ancestor with handlers.
GameObject* HandlerObject(GameObject* target) {
    for (GameObject* o = target; o; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

template <class F>
void ForEachHandler(GameObject& o, F&& f) {
    for (const auto& c : o.Components())
        if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && h->enabled) f(*h);
}

render::UiDraw Quad(const UiLayout& layout, render::TextureId texture, glm::vec4 uvRect, glm::vec4 color) {
    render::UiDraw d;
    d.texture = texture;
    d.color = color;
    d.center = layout.CanvasCenter();
    d.size = layout.CanvasSize();
    d.uvRect = uvRect;
    d.rotationDegrees = layout.CanvasRotationDegrees();
    return d;
}

}  // namespace

bool UiElement::TakesHits() const {
    return (image && image->enabled && image->visible && image->raycastTarget) ||
           (text && text->enabled && text->visible && text->raycastTarget) || (area && area->enabled && area->raycastTarget);
}

UiLayout UiElement::HitLayout() const { return image ? layout.Grown(image->hitMargin) : layout; }

UiSystem::UiSystem(render::Renderer* renderer) : renderer_(renderer) {}

void UiSystem::Reset() {
    scene_ = nullptr;
    targetId_ = 0;
    hovered_.clear();
    pressedId_ = 0;
    pressed_.clear();
}

void UiSystem::Collect(Scene& scene) {
    elements_.clear();
    // Only the trees holding a rectangle can hold elements: their roots, in creation order (ids
    // grow with creation), are where a walk of the whole scene would have found them. The rest of
    // the scene (the coins) is never looked at.
    roots_.clear();
    for (const UiRect* rect : scene.Lists().uiRects) {
        GameObject* root = &rect->Object();
        while (root->Parent()) root = root->Parent();
        if (roots_.empty() || roots_.back() != root) roots_.push_back(root);
    }
    std::sort(roots_.begin(), roots_.end(), [](const GameObject* a, const GameObject* b) { return a->Id() < b->Id(); });
    roots_.erase(std::unique(roots_.begin(), roots_.end()), roots_.end());
    const UiLayout canvas = CanvasLayout(kReferenceCanvas);
    for (GameObject* root : roots_)
        if (!root->IsDestroyed() && !root->IsTemplate()) Visit(*root, canvas, 1.0f, true, false);
}

void UiSystem::Visit(GameObject& object, const UiLayout& parent, float alpha, bool takesPointer, bool inUi) {
    if (!object.ActiveSelf()) return;
    const UiRect* rect = RectOf(object);
    UiLayout layout = parent;
    // Groups and parts only matter inside a UI tree; 3D objects cost one look for a UiRect.
    if (rect || inUi) {
        inUi = true;
        UiElement e;
        for (const auto& c : object.Components()) {
            if (auto* g = Exactly<UiGroup>(*c)) {
                if (g->enabled) {
                    alpha *= g->alpha;
                    takesPointer = takesPointer && g->blocksPointer;
                }
            } else if (auto* i = Exactly<UiImage>(*c)) {
                if (!e.image) e.image = i;
            } else if (auto* t = Exactly<UiText>(*c)) {
                if (!e.text) e.text = t;
            } else if (auto* b = dynamic_cast<UiButton*>(c.get())) {
                if (!e.button) e.button = b;
            } else if (auto* a = dynamic_cast<UiPointerArea*>(c.get())) {
                if (!e.area) e.area = a;
            }
        }
        if (rect) {
            layout = LayoutChild(parent, *rect, UiScale(object), UiRotationDegrees(object));
            e.object = &object;
            e.layout = layout;
            e.alpha = alpha;
            e.takesPointer = takesPointer;
            elements_.push_back(e);
        }
    }
    for (GameObject* child : object.Children()) Visit(*child, layout, alpha, takesPointer, inUi);
}

const std::vector<UiElement>& UiSystem::Elements(Scene& scene) {
    Collect(scene);
    return elements_;
}

GameObject* UiSystem::TopmostHit(glm::vec2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->takesPointer && it->TakesHits() && it->HitLayout().Contains(p)) return it->object;
    return nullptr;
}

GameObject* UiSystem::HitTest(Scene& scene, glm::vec2 canvasPosition) {
    Collect(scene);
    return TopmostHit(canvasPosition);
}

GameObject* UiSystem::PointerTarget(const Scene& scene) const {
    return targetId_ != 0 && &scene == scene_ ? scene.ObjectById(targetId_) : nullptr;
}

bool UiSystem::IsPointerOver(const Scene& scene, const GameObject& object) const {
    for (const GameObject* o = PointerTarget(scene); o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

UiPointerHandler* UiSystem::Resolve(const Scene& scene, const HandlerRef& ref) const {
    // Handlers are held across frames by object id: an object freed since is simply gone, and a
    // component removed from a live object is not called.
    GameObject* o = scene.ObjectById(ref.object);
    if (!o) return nullptr;
    for (const auto& c : o->Components())
        if (c.get() == ref.handler) return ref.handler;
    return nullptr;
}

void UiSystem::ProcessInput(Scene& scene, const InputState& input) {
    if (&scene != scene_) {
        Reset();
        scene_ = &scene;
    }
    mapping_ = CanvasMapping::Fit(input.screenSize, kReferenceCanvas);
    pointer_.windowPosition = input.pointerPosition;
    pointer_.canvasPosition = mapping_.WindowToCanvas(input.pointerPosition);

    Collect(scene);
    GameObject* target = TopmostHit(pointer_.canvasPosition);
    targetId_ = target ? target->Id() : 0;
    UpdateHover(scene, target);

    if (input.pointerPressed && input.pointerReleased && input.pointerDown) {
        // Up and down again within one frame: the old press ends before the new one starts.
        Release(scene, target);
        Press(scene, target);
    } else {
        if (input.pointerPressed) Press(scene, target);
        else if (input.pointerDown) Drag(scene);
        if (input.pointerReleased) Release(scene, target);
    }
}

void UiSystem::UpdateHover(Scene& scene, GameObject* target) {
    // The lists below are members only to keep their storage: a pointer resting over the UI sends
    // nothing and allocates nothing. The events go out over copies the handlers cannot reach.
    hoverBefore_.swap(hovered_);
    hovered_.clear();
    for (GameObject* o = target; o; o = o->Parent())
        ForEachHandler(*o, [&](UiPointerHandler& h) { hovered_.push_back(HandlerRef{o->Id(), &h}); });
    hoverNow_ = hovered_;

    const std::vector<HandlerRef>& before = hoverBefore_;
    const std::vector<HandlerRef>& now = hoverNow_;
    for (const HandlerRef& ref : before)
        if (std::find(now.begin(), now.end(), ref) == now.end())
            if (UiPointerHandler* h = Resolve(scene, ref)) h->OnPointerExit(pointer_);
    // Outermost first, so nested areas open like brackets: enter outer, enter inner, exit inner...
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            if (UiPointerHandler* h = Resolve(scene, *it)) h->OnPointerEnter(pointer_);
}

void UiSystem::Press(Scene& scene, GameObject* target) {
    if (pressedId_ != 0) Release(scene, nullptr);  // a release we never saw
    GameObject* answering = HandlerObject(target);
    if (!answering) return;
    pressedId_ = answering->Id();
    pressed_.clear();
    ForEachHandler(*answering, [&](UiPointerHandler& h) { pressed_.push_back(HandlerRef{pressedId_, &h}); });
    pressCalls_ = pressed_;
    for (const HandlerRef& ref : pressCalls_)
        if (UiPointerHandler* h = Resolve(scene, ref)) h->OnPointerDown(pointer_);
}

void UiSystem::Drag(Scene& scene) {
    pressCalls_ = pressed_;
    for (const HandlerRef& ref : pressCalls_)
        if (UiPointerHandler* h = Resolve(scene, ref)) h->OnPointerDrag(pointer_);
}

void UiSystem::Release(Scene& scene, GameObject* target) {
    if (pressedId_ == 0) return;
    releaseCalls_.clear();
    releaseCalls_.swap(pressed_);  // both keep their storage for the next press
    const std::vector<HandlerRef>& refs = releaseCalls_;
    const uint64_t pressedId = pressedId_;
    pressedId_ = 0;
    GameObject* answering = HandlerObject(target);
    const bool click = answering && answering->Id() == pressedId;
    for (const HandlerRef& ref : refs)
        if (UiPointerHandler* h = Resolve(scene, ref)) h->OnPointerUp(pointer_);
    if (!click) return;
    for (const HandlerRef& ref : refs)
        if (UiPointerHandler* h = Resolve(scene, ref); h && h->IsActiveAndEnabled()) h->OnPointerClick(pointer_);
}

void UiSystem::Build(Scene& scene, render::RenderFrame& frame) {
    Collect(scene);
    frame.canvasSize = kReferenceCanvas;
    for (const UiElement& e : elements_) {
        if (UiImage* image = e.image; image && image->enabled && image->visible) {
            glm::vec4 color = image->color;
            render::TextureId texture = image->texture;
            if (const UiButton* b = e.button; b && b->enabled) {
                color *= b->Tint();
                texture = b->TextureOver(texture);
            }
            color.a *= e.alpha;
            if (color.a > 0.0f) frame.ui.push_back(Quad(e.layout, texture, image->uvRect, color));
        }
        if (UiText* text = e.text; text && text->enabled && text->visible) {
            text->Refresh(renderer_, defaultFonts_);
            const glm::vec2 picture = text->RasterSize();
            glm::vec4 color = text->color;
            color.a *= e.alpha;
            if (picture.x > 0.0f && color.a > 0.0f) {
                UiLayout box = e.layout;
                box.size = picture;
                box.rectMin = text->PictureCenter(e.layout.rectMin, e.layout.size) - picture * 0.5f;
                frame.ui.push_back(Quad(box, text->Texture(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), color));
            }
        }
    }
}

}  // namespace eng::ui
