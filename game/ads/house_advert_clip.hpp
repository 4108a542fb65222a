#pragma once
// The house advert's clip on the screen: three shots of the game's machines, a progress bar, a
// close button. It tells its advert (through `events`, which the advert owns and the clip only
// watches) when the player has earned the reward and when the clip is closed, and pauses game
// time while it lives.
#include <memory>

#include "engine/scene/component.hpp"
#include "game/ads/advert_provider.hpp"

namespace eng {
class GameObject;
}
namespace eng::ui {
class UiRect;
class UiImage;
}  // namespace eng::ui

namespace game::ads {

class HouseAdvertClip : public eng::ComponentOf<HouseAdvertClip> {
public:
    HouseAdvertClip() = default;
    HouseAdvertClip(const HouseAdvertClip& o) : ComponentOf(o), events(o.events), seconds(o.seconds) {}

    std::weak_ptr<RewardedAdvertEvents> events;
    float seconds = 9.0f;

    // Set up by the builder in house_advert.cpp.
    eng::ui::UiRect* progressFill = nullptr;
    eng::GameObject* shots[3] = {nullptr, nullptr, nullptr};
    eng::GameObject* rewardCard = nullptr;  // the end card: the fever the player has earned

    float Progress() const { return played_ / seconds; }
    bool Finished() const { return finished_; }
    // The close button: ends the clip; the reward stays earned if it was.
    void Close();

    void Start() override;
    void OnDestroy() override;

private:
    eng::Task<> Play();
    void ShowShot(int shot, float intoShot);

    float played_ = 0.0f;
    float pausedScale_ = 1.0f;
    bool paused_ = false;
    bool finished_ = false;
    bool closed_ = false;
};

}  // namespace game::ads
