/*
 * Places and scales the rect whenever its lottery takes or leaves the stage.
 */
#include "game/lottery/stage_placement.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/state/game_context.hpp"

namespace game {

void StagePlacement::Update() {
    if (!rect) return;
    const bool onStageNow = Ctx(*this).state.lottery.onStage == stage;
    // placedOnStage_ starts empty, which equals neither true nor false, so the first update with a
    // rect always places the element.
    if (placedOnStage_ == onStageNow) return;
    placedOnStage_ = onStageNow;
    rect->anchoredPosition = onStageNow ? onStage : home;
    const float scale = onStageNow ? onStageScale : 1.0f;
    Object().SetLocalScale(eng::vec3(scale, scale, 1.0f));
}

}  // namespace game
