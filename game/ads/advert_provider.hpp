#pragma once
// What the game asks of a rewarded-advert service, whichever serves it: a mobile advertising SDK,
// the ad-placement API of HTML5 games in a browser, or the game's own house advert. Five
// operations (create an advert for an ad-unit id, subscribe to its events, build a default request
// and load, ask whether it is loaded, show it) and six events (loaded, failed to load, opening,
// failed to show, user earned reward, closed).
//
// A service plugs in as a provider set on the session (GameSession::adverts), set up with the
// advertising app id (GameSettings::adAppId) by the platform code that makes it. In a browser, the
// ad-placement API of HTML5 games maps onto it directly: Load asks for a rewarded break and its
// beforeReward call (which hands over the function that shows the advert) is "loaded", a break
// that ends without one is "failed to load"; Show calls that function ("opening"), adViewed is
// "user earned reward" and adDismissed or afterAd is "closed".
//
// What the game relies on, and every provider must keep:
// - the earned-reward event is raised when, and only when, the player has earned the reward;
// - IsLoaded() is true only for an advert that Show() can show;
// - events are delivered to the handlers given to Subscribe, on the game loop's thread (a service
//   that calls back on another thread queues its events for the next frame), never from within
//   Subscribe or Load's own call for a provider that cannot know yet, and never after the advert
//   object is destroyed.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Scene;
}

namespace game::ads {

struct RewardedAdvertEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const std::string& type, double amount)> userEarnedReward;
    std::function<void()> closed;
};

// A default request: no targeting, no extras. It exists so a real service's request can grow
// fields without the game's calls changing.
struct AdvertRequest {};

// One rewarded advert object, as the services have them: loaded once, shown, perhaps shown again.
class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;
    virtual void Subscribe(RewardedAdvertEvents events) = 0;
    virtual void Load(const AdvertRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    // A new advert for `adUnitId`. `stage` is the scene the game is in: a provider that draws its
    // advert itself (the house advert) puts it there; a service with its own overlay ignores it.
    virtual std::unique_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& adUnitId, eng::Scene& stage) = 0;
};

}  // namespace game::ads
