/*
 * Combines group settings by walking from the object itself up to the root.
 */
#include "engine/ui/ui_group.hpp"

#include "engine/scene/game_object.hpp"

namespace eng::ui {

float GroupAlpha(const GameObject& object) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and without an enabled group it stays 1.
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const UiGroup* g = o->GetComponent<UiGroup>(); g && g->enabled) alpha *= g->alpha;
    return alpha;
}

bool GroupInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const UiGroup* g = o->GetComponent<UiGroup>(); g && g->enabled && !g->interactable) return false;
    return true;
}

}  // namespace eng::ui
