#pragma once
// A screen element that stands elsewhere, and at another size, while one lottery has the camera.
// The climbing jackpot stays on screen through the big jackpot chance, but where it stands over
// the pusher's slot the title picture that lottery zooms in above its reel would cover it; for
// that lottery it moves to the strip above the picture. Presentation only: it reads which lottery
// is on stage and places its element, and touches its transform only when the stage changes.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/state/globals.hpp"

namespace eng::ui {
class UiRect;
}

namespace game {

class StagePlacement : public eng::ComponentOf<StagePlacement> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    eng::ui::UiRect* rect = nullptr;  // on the same object
    LotteryKind stage = LotteryKind::NONE;
    eng::vec2 home{0.0f};     // the anchored position the rest of the time
    eng::vec2 onStage{0.0f};  // the anchored position while `stage` has the camera
    float onStageScale = 1.0f;

    void Update() override;

private:
    std::optional<bool> placedOnStage_;
};

}  // namespace game
