// The rewarded advert through a scripted service and through the house advert: every path of a
// request, the log lines, and the forced fever a reward arms for the next normal-mode draw.
#include "game/ads/admob_reword.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/ads/house_advert.hpp"
#include "game/ads/house_advert_clip.hpp"
#include "game/ads/scripted_advert.hpp"
#include "game/attractions/slot_outcome.hpp"
#include "game/media/frontend_fixture.hpp"
#include "support/ui_tap.hpp"

namespace game::testing {
namespace {

using Load = ads::ScriptedAdvertProvider::LoadOutcome;
using Show = ads::ScriptedAdvertProvider::ShowOutcome;

// Captures the engine's log lines and loads a scene holding one FeverAdvert, so a test can check
// an advert by its log, its failure flag and the forceFever flag in the session.
class AdvertTest : public FrontendTest {
protected:
    // The sink goes in after the base set-up, so lines logged by that set-up are not in the log
    // the tests compare.
    void SetUp() override {
        FrontendTest::SetUp();
        previous = eng::log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink captures this fixture, so the earlier one must be back before the fixture is
    // destroyed. Restoring it last lets lines logged during the base tear-down still land in a
    // living vector.
    void TearDown() override {
        FrontendTest::TearDown();
        eng::log::SetSink(previous);
    }
    // The provider is set in the session before the scene is loaded, so the component finds it
    // when it starts; null selects the house advert. The returned reference belongs to the current
    // scene, so call this again after another load instead of keeping it.
    FeverAdvert& LoadAdvert(ads::AdvertProvider* provider) {
        session.adverts = provider;
        session.settings.adUnitId = "unit-from-settings";
        Load([this](eng::Scene& s) {
            s.CreateObject("Advert").AddComponent<FeverAdvert>().adUnitId = session.settings.adUnitId;
        });
        RunSteps(2);  // loads one frame after the scene starts
        return *engine->CurrentScene()->Find("Advert")->GetComponent<FeverAdvert>();
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    ads::ScriptedAdvertProvider scripted;
    std::vector<std::string> log;
    eng::log::Sink previous;
};

TEST_F(AdvertTest, AskingBeforeTheFirstAdvertHasLoadedStartsANewLoadAndReportsFailure) {
    // Before :: the compiler skips function names, so Load here is the outcome alias, although the
    // fixture also has the Load function that LoadAdvert calls.
    scripted.script.load = Load::Pending;
    FeverAdvert& advert = LoadAdvert(&scripted);
    EXPECT_EQ(scripted.Created(), 1);
    EXPECT_EQ(scripted.LastAdUnitId(), "unit-from-settings");
    advert.ShowAd();
    EXPECT_TRUE(advert.GetIsFailedAd());
    EXPECT_EQ(scripted.Created(), 2) << "a fresh advert object is loading";
    EXPECT_FALSE(session.state.globals.forceFever);
    EXPECT_FALSE(Logged("Reward Ad: Show"));
}

// The whole log is compared, not searched, so an extra, missing or reordered line fails the case.
// No frame runs between ShowAd and the checks: the scripted service must deliver its events inside
// the call.
TEST_F(AdvertTest, EachEndingOfAShownAdvertLogsItsLinesAndOnlyTheEndArmsAFever) {
    struct Case {
        Show show;
        bool rewarded;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Show::WatchedToTheEnd, true,
         {"HandleRewardedAdLoaded event received", "Reward Ad: Show", "HandleRewardedAdOpening event received",
          "HandleRewardedAdRewarded event received for 10 coins", "HandleRewardedAdClosed event received"}},
        {Show::ClosedEarly, false,
         {"HandleRewardedAdLoaded event received", "Reward Ad: Show", "HandleRewardedAdOpening event received",
          "HandleRewardedAdClosed event received"}},
        {Show::FailsToShow, false,
         {"HandleRewardedAdLoaded event received", "Reward Ad: Show", "HandleRewardedAdFailedToShow event received with message: No fill"}},
    };
    for (const Case& c : cases) {
        // Cleared before LoadAdvert because the expected lines begin with the loaded event, which
        // is logged during that call.
        log.clear();
        // The flag lives in the session and outlasts a scene load, so without this reset the
        // reward of the first case would show up in the next two.
        session.state.globals.forceFever = false;
        scripted.script.show = c.show;
        scripted.script.rewardType = "coins";
        scripted.script.rewardAmount = 10.0;
        FeverAdvert& advert = LoadAdvert(&scripted);
        advert.ShowAd();
        // This holds even for FailsToShow: the flag reports that no loaded advert was at hand, not
        // how a shown one ended.
        EXPECT_FALSE(advert.GetIsFailedAd());
        EXPECT_EQ(session.state.globals.forceFever, c.rewarded);
        EXPECT_EQ(log, c.lines);
    }
}

// The second request still fails, since nothing is loaded when it arrives, but it starts load
// number two. That load finishes at once, so the third request succeeds without a frame in
// between.
TEST_F(AdvertTest, AFailedLoadIsLoggedAndTheNextRequestLoadsAgain) {
    scripted.script.load = Load::FailsToLoad;
    scripted.script.error = "Network error";
    FeverAdvert& advert = LoadAdvert(&scripted);
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: Network error"));
    scripted.script.load = Load::Loads;
    advert.ShowAd();
    EXPECT_TRUE(advert.GetIsFailedAd());
    EXPECT_EQ(scripted.LoadsRequested(), 2);
    // Cleared by hand so that a failure seen below can come from the last request alone.
    advert.SetIsFailedAd(false);
    advert.ShowAd();
    EXPECT_FALSE(advert.GetIsFailedAd());
    EXPECT_TRUE(session.state.globals.forceFever);
}

TEST_F(AdvertTest, TheRewardAmountIsLoggedInItsShortestForm) {
    for (const auto& [amount, text] : std::vector<std::pair<double, std::string>>{{1.0, "1"}, {0.5, "0.5"}, {2.25, "2.25"}}) {
        log.clear();
        scripted.script.rewardAmount = amount;
        scripted.script.rewardType = "Reward";
        LoadAdvert(&scripted).ShowAd();
        EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for " + text + " Reward")) << text;
    }
}

TEST_F(AdvertTest, ARewardArmsOneForcedFeverForTheNextNormalDrawAndWaitsOutAFeverOrSpecialMode) {
    FeverAdvert& advert = LoadAdvert(&scripted);
    advert.ShowAd();
    advert.ShowAd();  // two rewards before the draw: still one forced fever
    ASSERT_TRUE(session.state.globals.forceFever);

    eng::Random rng(3);
    for (int32_t mode : {Globals::SLOT_MODE_FEVER, Globals::SLOT_MODE_SPECIAL}) {
        SlotDrawState waiting;
        waiting.slotMode = mode;
        waiting.forceFever = true;
        waiting.coin = 10000;
        // The draw clears the flag in the state it is given when it uses it, so a flag still set
        // afterwards means the forced fever was not spent.
        GetRandomSlot(waiting, rng);
        EXPECT_TRUE(waiting.forceFever) << "kept while mode " << mode << " runs";
    }
    SlotDrawState normal;
    normal.forceFever = session.state.globals.forceFever;
    normal.coin = 10000;
    EXPECT_EQ(GetRandomSlot(normal, rng), SlotOutcomes::SLOT_SLOT1);
    EXPECT_FALSE(normal.forceFever);
    SlotDrawState next;
    next.forceFever = normal.forceFever;
    next.coin = 10000;
    // If the flag had survived, all 20 draws would give SLOT_SLOT1. An unforced draw may still win
    // by chance, so the bound is below 20 and not zero. Each draw works on a fresh copy, so one
    // result cannot affect the next.
    int feverWins = 0;
    for (int i = 0; i < 20; ++i) {
        SlotDrawState again = next;
        feverWins += GetRandomSlot(again, rng) == SlotOutcomes::SLOT_SLOT1 ? 1 : 0;
    }
    EXPECT_LT(feverWins, 20) << "only one draw was forced";
}

class HouseAdvertTest : public AdvertTest {
protected:
    // Looked up afresh on each call, because closing the advert removes the clip; null therefore
    // means that no advert is on screen.
    ads::HouseAdvertClip* Clip() {
        eng::GameObject* o = engine->CurrentScene()->Find(ads::HouseAdvertProvider::CLIP_OBJECT);
        return o ? o->GetComponent<ads::HouseAdvertClip>() : nullptr;
    }
    // Counts frames of 1/60 second, not game steps, since the step count stands still while an
    // advert plays. The product is cut to a whole number: 1.5 seconds gives 90 frames.
    void RunRealSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine->Frame(1.0f / 60.0f);
    }
};

TEST_F(HouseAdvertTest, PlayedToTheEndItRewardsAndTheGameStoodStillMeanwhile) {
    FeverAdvert& advert = LoadAdvert(nullptr);
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
    const uint64_t stepBefore = Step();
    advert.ShowAd();
    ASSERT_NE(Clip(), nullptr);
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
    RunRealSeconds(ads::HouseAdvertProvider::CLIP_SECONDS - 1.0f);
    EXPECT_FALSE(session.state.globals.forceFever);
    EXPECT_LT(Clip()->Progress(), 1.0f);
    EXPECT_GT(Clip()->Progress(), 0.8f);
    // Together with the run above this passes the end of the clip by half a second, so rounding in
    // the frame count cannot leave it unfinished. The reward is due here, while the advert is
    // still open.
    RunRealSeconds(1.5f);
    EXPECT_TRUE(Clip()->Finished());
    EXPECT_TRUE(session.state.globals.forceFever);
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 1 fever"));
    EXPECT_LE(Step(), stepBefore + 1) << "game time is paused under the advert";
    // It ends on what the player got, a fever, with no jackpot shot left on the screen.
    ASSERT_NE(Clip()->rewardCard, nullptr);
    EXPECT_TRUE(Clip()->rewardCard->ActiveInHierarchy());
    for (eng::GameObject* shot : Clip()->shots) EXPECT_FALSE(shot->ActiveInHierarchy()) << shot->Name();

    test::Tap(*engine, *engine->CurrentScene()->Find(ads::HouseAdvertProvider::CLOSE_OBJECT));
    EXPECT_EQ(Clip(), nullptr);
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
    // Read after the tap, so steps that ran while closing are not counted among the ten.
    const uint64_t resumed = Step();
    RunSteps(10);
    EXPECT_EQ(Step(), resumed + 10) << "the game goes on once it is closed";
    // Always at hand: the same advert plays again.
    advert.SetIsFailedAd(false);
    advert.ShowAd();
    EXPECT_FALSE(advert.GetIsFailedAd());
    EXPECT_NE(Clip(), nullptr);
}

TEST_F(HouseAdvertTest, ClosedEarlyItEarnsNothing) {
    FeverAdvert& advert = LoadAdvert(nullptr);
    advert.ShowAd();
    RunRealSeconds(2.0f);
    test::Tap(*engine, *engine->CurrentScene()->Find(ads::HouseAdvertProvider::CLOSE_OBJECT));
    // Runs a full clip length after closing, so a clip that went on unseen would reach its end and
    // give the reward here.
    RunRealSeconds(ads::HouseAdvertProvider::CLIP_SECONDS);
    EXPECT_FALSE(session.state.globals.forceFever);
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
    EXPECT_FALSE(Logged("HandleRewardedAdRewarded event received for 1 fever"));
}

// Nobody taps the close button here, so the pause has to end with the scene that held the clip;
// otherwise the step count would not move in the next scene.
TEST_F(HouseAdvertTest, LeavingTheSceneMidClipLeavesTheGameRunning) {
    FeverAdvert& advert = LoadAdvert(nullptr);
    advert.ShowAd();
    RunRealSeconds(1.0f);
    Load([](eng::Scene&) {}, "Elsewhere");
    const uint64_t before = Step();
    RunSteps(5);
    EXPECT_EQ(Step(), before + 5);
}

}  // namespace
}  // namespace game::testing
