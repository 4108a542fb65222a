/*
 * Plays out an advert's whole life from the provider's script, without a clip or a wait. Load and
 * Show read the script when they are called, so a test can change it between calls. A pending load
 * is answered later through the provider, which reaches only the newest advert.
 */
#include "game/ads/scripted_advert.hpp"

namespace game::ads {

class ScriptedAdvertProvider::Advert final : public RewardedAdvert {
public:
    // The slot is shared with the provider's newest_; the destructor nulls its content, so a
    // FinishLoading after the advert is gone does nothing.
    explicit Advert(ScriptedAdvertProvider& provider) : provider_(provider), self_(std::make_shared<Advert*>(this)) {}
    ~Advert() override { *self_ = nullptr; }

    void Subscribe(RewardedAdvertEvents events) override { events_ = std::move(events); }

    void Load(const AdvertRequest&) override {
        ++provider_.loads_;
        switch (provider_.script.load) {
            case LoadOutcome::Loads: Answer(true); break;
            case LoadOutcome::FailsToLoad: Answer(false); break;
            case LoadOutcome::Pending: break;
        }
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        const Script& s = provider_.script;
        if (!loaded_ || s.show == ShowOutcome::FailsToShow) {
            if (events_.failedToShow) events_.failedToShow(s.error);
            return;
        }
        ++provider_.shown_;
        // Settled before the handlers run, so a closed handler that calls Load at once keeps that
        // load's result.
        loaded_ = s.stillLoadedAfterClose;
        if (events_.opening) events_.opening();
        if (s.show == ShowOutcome::WatchedToTheEnd && events_.userEarnedReward) events_.userEarnedReward(s.rewardType, s.rewardAmount);
        if (events_.closed) events_.closed();
    }

    // Sets the state before telling, so IsLoaded already agrees inside either handler.
    void Answer(bool loaded) {
        loaded_ = loaded;
        if (loaded && events_.loaded) events_.loaded();
        if (!loaded && events_.failedToLoad) events_.failedToLoad(provider_.script.error);
    }

    std::shared_ptr<Advert*> Self() const { return self_; }

private:
    ScriptedAdvertProvider& provider_;
    std::shared_ptr<Advert*> self_;
    RewardedAdvertEvents events_;
    bool loaded_ = false;
};

std::unique_ptr<RewardedAdvert> ScriptedAdvertProvider::CreateRewardedAdvert(const std::string& adUnitId, eng::Scene&) {
    ++created_;
    lastAdUnitId_ = adUnitId;
    auto advert = std::make_unique<Advert>(*this);
    newest_ = advert->Self();
    return advert;
}

void ScriptedAdvertProvider::FinishLoading(bool loaded) {
    if (newest_ && *newest_) (*newest_)->Answer(loaded);
}

}  // namespace game::ads
