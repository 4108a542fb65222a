#pragma once
// The pusher scene's rewarded advert: loaded when the scene starts, shown when the menu's movie
// button asks, reloaded when none was ready. Watching one to the end arms one forced fever
// (Globals::forceFever), which the next slot draw in the normal mode takes.
//
// The handlers only write their line to the diagnostic log (and the run's event log, as
// "advert.*"), and the reward handler sets that one flag.
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "game/ads/advert_provider.hpp"

namespace game {

class FeverAdvert : public eng::ComponentOf<FeverAdvert> {
public:
    FeverAdvert() = default;
    // A copy has the settings, not the advert of the original.
    FeverAdvert(const FeverAdvert& o) : ComponentOf(o), adUnitId(o.adUnitId) {}

    // --- Scene settings -----------------------------------------------------------------------
    std::string adUnitId;

    // --- State --------------------------------------------------------------------------------
    bool isFailedAd = false;  // a show request found no advert ready; the menu clears and reads it
    std::unique_ptr<ads::RewardedAdvert> rewardedAd;

    // Shows the advert if one is ready; otherwise starts loading one and sets isFailedAd. Does all
    // of it before returning.
    void ShowAd();
    bool GetIsFailedAd() const { return isFailedAd; }
    void SetIsFailedAd(bool value) { isFailedAd = value; }

    // A new advert object replaces the old one, subscribed and loading.
    void LoadAd();

    void Start() override;
    void OnDestroy() override;

private:
    eng::Task<> LoadAfterAFrame();
    ads::AdvertProvider& Provider();
    std::unique_ptr<ads::AdvertProvider> house_;  // made when the session names no provider
};

}  // namespace game
