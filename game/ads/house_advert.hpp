#pragma once
// The advert that needs no network: a short full-screen clip, made by the game itself, that shows
// off its own machines (the slot, the bingo card, the jackpot) with a progress bar and a close
// button. The reward is earned only when the clip has played to its end; closing it sooner earns
// nothing. It is always at hand: it loads at once and can be watched again and again.
//
// The game stands still while the clip plays (game time is paused, as it is when a service's
// advert covers the app) and goes on where it was when the clip is closed.
#include <memory>
#include <string>

#include "game/ads/advert_provider.hpp"

namespace game::ads {

class HouseAdvertProvider : public AdvertProvider {
public:
    static constexpr float CLIP_SECONDS = 9.0f;  // real seconds, three shots of three
    static constexpr const char* CLIP_OBJECT = "HouseAdvert";
    static constexpr const char* CLOSE_OBJECT = "HouseAdvertClose";
    static constexpr const char* REWARD_TYPE = "fever";

    std::unique_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& adUnitId, eng::Scene& stage) override;
};

}  // namespace game::ads
