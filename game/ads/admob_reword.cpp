#include "game/ads/admob_reword.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "game/ads/house_advert.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

// The reward amount the way the log has always shown it: the shortest decimal text that reads
// back as the same double ("10", "0.5", "2.25").
std::string AmountText(double amount) {
    char text[40];
    // Whole amounts as plain integers ("10", not the "1e+01" of a one-digit %g).
    if (std::fabs(amount) < 1e15 && amount == std::floor(amount)) {
        std::snprintf(text, sizeof text, "%.0f", amount);
        return text;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, amount);
        if (std::strtod(text, nullptr) == amount) break;
    }
    return text;
}

}  // namespace

void FeverAdvert::Start() { StartSequence(LoadAfterAFrame()); }

eng::Task<> FeverAdvert::LoadAfterAFrame() {
    // Every component of the scene has started by then, the menu included.
    co_await eng::NextFrame();
    LoadAd();
}

void FeverAdvert::OnDestroy() {
    // The advert goes before the component its handlers point at.
    rewardedAd.reset();
}

ads::AdvertProvider& FeverAdvert::Provider() {
    if (ads::AdvertProvider* given = Ctx(*this).adverts) return *given;
    if (!house_) house_ = std::make_unique<ads::HouseAdvertProvider>();
    return *house_;
}

void FeverAdvert::LoadAd() {
    // The old advert is dropped first, so none of its events arrive once the new one exists.
    rewardedAd.reset();
    rewardedAd = Provider().CreateRewardedAdvert(adUnitId, GetScene());
    GameContext* ctx = &Ctx(*this);
    ads::RewardedAdvertEvents events;
    events.loaded = [ctx] {
        eng::log::Write("HandleRewardedAdLoaded event received");
        ctx->events.Record("advert.loaded");
    };
    events.failedToLoad = [ctx](const std::string& message) {
        eng::log::Write("HandleRewardedAdFailedToLoad event received with message: " + message);
        ctx->events.Record("advert.load_failed").Str("message", message);
    };
    events.opening = [ctx] {
        eng::log::Write("HandleRewardedAdOpening event received");
        ctx->events.Record("advert.opening");
    };
    events.failedToShow = [ctx](const std::string& message) {
        eng::log::Write("HandleRewardedAdFailedToShow event received with message: " + message);
        ctx->events.Record("advert.show_failed").Str("message", message);
    };
    events.userEarnedReward = [ctx](const std::string& type, double amount) {
        eng::log::Write("HandleRewardedAdRewarded event received for " + AmountText(amount) + " " + type);
        ctx->events.Record("advert.rewarded").Str("reward", type).Num("amount", amount);
        // Any reward arms exactly one forced fever; a second before the draw changes nothing.
        ctx->state.globals.forceFever = true;
    };
    events.closed = [ctx] {
        eng::log::Write("HandleRewardedAdClosed event received");
        ctx->events.Record("advert.closed");
    };
    rewardedAd->Subscribe(std::move(events));
    rewardedAd->Load(ads::AdvertRequest{});
}

void FeverAdvert::ShowAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        eng::log::Write("Reward Ad: Show");
        rewardedAd->Show();
        return;
    }
    LoadAd();
    isFailedAd = true;
}

}  // namespace game
