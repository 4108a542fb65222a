#include "engine/ui/ui_rect.hpp"

#include "engine/scene/scene.hpp"

namespace eng::ui {

// The UI finds its trees through the scene's list of rectangles instead of walking every object.
void UiRect::OnJoinScene(Scene& scene) { scene.Lists().uiRects.Add(*this); }
void UiRect::OnLeaveScene(Scene& scene) { scene.Lists().uiRects.Remove(*this); }

}  // namespace eng::ui
