#include "game/ads/house_advert_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/ads/house_advert.hpp"
#include "game/state/facilities.hpp"

namespace game::ads {

void HouseAdvertClip::Start() {
    // The game holds still under the advert, as it would under a service's.
    eng::Clock& clock = GetEngine().GetClock();
    pausedScale_ = clock.timeScale;
    clock.timeScale = 0.0f;
    paused_ = true;
    ShowShot(0, 0.0f);
    StartSequence(Play());
}

void HouseAdvertClip::OnDestroy() {
    if (paused_) GetEngine().GetClock().timeScale = pausedScale_;
    paused_ = false;
}

eng::Task<> HouseAdvertClip::Play() {
    // Real time: game time is paused while the clip runs.
    while (played_ < seconds) {
        co_await eng::NextFrame();
        played_ = std::min(seconds, played_ + Time().realDelta);
        const float shotLength = seconds / 3.0f;
        const int shot = std::min(2, static_cast<int>(played_ / shotLength));
        ShowShot(shot, (played_ - shotLength * static_cast<float>(shot)) / shotLength);
        if (progressFill) progressFill->anchorMax.x = Progress();
    }
    finished_ = true;
    for (eng::GameObject* shot : shots)
        if (shot) shot->SetActive(false);
    if (rewardCard) rewardCard->SetActive(true);
    if (auto handlers = events.lock())
        if (handlers->userEarnedReward) handlers->userEarnedReward(HouseAdvertProvider::REWARD_TYPE, 1.0);
}

void HouseAdvertClip::ShowShot(int shot, float intoShot) {
    for (int i = 0; i < 3; ++i)
        if (shots[i]) shots[i]->SetActive(i == shot);
    eng::GameObject* now = shots[shot];
    if (!now) return;
    // Each shot swings in from the right and settles.
    auto* rect = now->GetComponent<eng::ui::UiRect>();
    const float t = std::min(1.0f, intoShot * 4.0f);
    if (rect) rect->anchoredPosition.x = Facilities::moveBezier(3, t, 1620.0f, 540.0f);
    const float pulse = 1.0f + 0.04f * std::sin(intoShot * 12.0f);
    now->SetLocalScale(eng::vec3(pulse, pulse, 1.0f));
}

void HouseAdvertClip::Close() {
    if (closed_) return;
    closed_ = true;
    // Taken off the screen first, so a handler that asks finds no clip playing.
    GetScene().Destroy(Object());
    if (auto handlers = events.lock())
        if (handlers->closed) handlers->closed();
}

}  // namespace game::ads
