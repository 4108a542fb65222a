#pragma once
// An advert service that does what it is told, for tests and unattended runs: each advert it
// makes follows the provider's current script. Loading answers at once or when told; showing
// plays the script's ending (closed early, watched to the end, refused).
#include <memory>
#include <string>
#include <vector>

#include "game/ads/advert_provider.hpp"

namespace game::ads {

class ScriptedAdvertProvider : public AdvertProvider {
public:
    enum class LoadOutcome { Loads, FailsToLoad, Pending };  // Pending: waits for FinishLoading
    enum class ShowOutcome { WatchedToTheEnd, ClosedEarly, FailsToShow };

    struct Script {
        LoadOutcome load = LoadOutcome::Loads;
        ShowOutcome show = ShowOutcome::WatchedToTheEnd;
        std::string rewardType = "fever";
        double rewardAmount = 1.0;
        std::string error = "No fill";
        bool stillLoadedAfterClose = false;  // some services let the same advert be shown again
    };

    Script script;

    std::unique_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& adUnitId, eng::Scene& stage) override;

    // Adverts made so far, and the ad-unit id of the last.
    int Created() const { return created_; }
    int LoadsRequested() const { return loads_; }
    int Shown() const { return shown_; }
    const std::string& LastAdUnitId() const { return lastAdUnitId_; }
    // Answers the newest advert's pending load: loaded, or failed with the script's error.
    void FinishLoading(bool loaded);

private:
    class Advert;
    friend class Advert;
    int created_ = 0;
    int loads_ = 0;
    int shown_ = 0;
    std::string lastAdUnitId_;
    std::shared_ptr<Advert*> newest_;  // cleared when that advert is destroyed
};

}  // namespace game::ads
