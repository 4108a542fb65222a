// The title: its unlock list and costs, the hidden code, the bet, the games that are not built yet,
// and leaving for a game with the balance saved first.
#include "game/frontend/title.hpp"

#include <string>
#include <vector>

#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/media/bgm.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/frontend_fixture.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/title_scene.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/scene_saves.hpp"
#include "support/ui_tap.hpp"

namespace game::testing {
namespace {

// Runs the title scene headless and checks how it reads and changes the session: the wallet, the
// unlock flags, the bet and the hidden code. Settings are put in place before LoadTitle, which
// builds the scene from the session. The running title picks up later changes at its periodic
// refresh, so a test runs that many steps before looking again. Whether a game's scene is
// registered decides if its entry can be played, and the counters tell which save was made on the
// way out.
struct CountingSaves : SceneSaves {
    int coin = 0, all = 0;
    void SaveCoin() override { ++coin; }
    void SaveAll(bool) override { ++all; }
};

class TitleTest : public FrontendTest {
protected:
    void LoadTitle() {
        // One check covers both scenes, since they are registered together. A second call in the
        // same test only loads the title again, which runs the builder anew on the session as it
        // then stands.
        if (!engine->HasScene(TITLE_SCENE)) {
            engine->RegisterScene(TITLE_SCENE, [this](eng::Scene& s) {
                BuildTitleScene(s, session);
                Context().sceneSaves = &saves;
            });
            // Stand-ins for the games: what matters here is that the title leaves for them.
            engine->RegisterScene(MAIN_GAME_SCENE, [this](eng::Scene& s) { InstallGameContext(s, session); });
        }
        engine->LoadScene(TITLE_SCENE);
        RunSteps(1);
    }
    // Looked up at each call, because every load of the title builds a new one and a kept
    // reference would point into the old scene.
    Title& TheTitle() { return *engine->CurrentScene()->Find("Title")->GetComponent<Title>(); }
    eng::GameObject& Child(int entry, const char* name) { return *TheTitle().games[static_cast<size_t>(entry)]->FindChild(name); }
    std::string Letters() { return TheTitle().cheatText->text; }
    void Press(std::initializer_list<int> codes) {
        for (int c : codes) TheTitle().CheatCode(c);
    }

    CountingSaves saves;
    std::unique_ptr<eng::HeadlessDevice> ownedDevice;  // freed after the engine (TearDown)
};

TEST_F(TitleTest, TheTitlePlaysTheMainMusic) {
    LoadTitle();
    EXPECT_EQ(session.state.music.nowPlayBGMID, BGM::BGM_MAIN);
}

TEST_F(TitleTest, EveryGameIsSwitchedOnWhenTheTitleStarts) {
    LoadTitle();
    for (bool flag : session.state.globals.isUnlockGame) EXPECT_TRUE(flag);
    for (int i = 0; i < TITLE_GAME_COUNT; ++i) {
        EXPECT_TRUE(Child(i, Title::PLAY_CHILD).ActiveSelf()) << i;
        if (i >= 2) EXPECT_FALSE(Child(i, Title::NEED_CHILD).ActiveSelf()) << i;
    }
}

TEST_F(TitleTest, UnlockingPaysTheCostOnlyWhenTheBalanceCoversIt) {
    // By default the title switches every game on, which would leave nothing to pay for.
    session.settings.unlockAllOnTitle = false;
    std::vector<std::string> lines;
    session.events.OpenSink([&lines](const std::string& line) { lines.push_back(line); });
    session.state.wallet.Set(499, BalanceReason::Grant);
    LoadTitle();
    EXPECT_FALSE(Child(2, Title::PLAY_CHILD).ActiveSelf());
    EXPECT_FALSE(Child(2, Title::NEED_CHILD).GetComponent<eng::ui::UiButton>()->interactable) << "499 coins cannot pay 500";

    // Called directly, past the greyed button, so that UnLock's own look at the balance is tested:
    // 499 is one coin short of 500.
    TheTitle().UnLock(2);
    EXPECT_EQ(session.state.wallet.Balance(), 499);
    EXPECT_FALSE(session.state.globals.isUnlockGame[2]);

    session.state.wallet.Set(500, BalanceReason::Grant);
    // The cast drops a fraction of a step, so one more is run to be sure a whole refresh interval
    // has passed.
    RunSteps(static_cast<int>(Title::REFRESH_SECONDS / eng::Clock::kStep) + 1);
    EXPECT_TRUE(Child(2, Title::NEED_CHILD).GetComponent<eng::ui::UiButton>()->interactable) << "refreshed within a second";
    EXPECT_EQ(TheTitle().coinDigit->value, 500) << "the balance on the title follows within a second";
    EXPECT_FALSE(Child(3, Title::NEED_CHILD).GetComponent<eng::ui::UiButton>()->interactable) << "entry 3 costs 1000";

    test::Tap(*engine, Child(2, Title::NEED_CHILD));
    EXPECT_EQ(session.state.wallet.Balance(), 0);
    EXPECT_TRUE(session.state.globals.isUnlockGame[2]);
    EXPECT_TRUE(Child(2, Title::PLAY_CHILD).ActiveSelf());
    EXPECT_FALSE(Child(2, Title::NEED_CHILD).ActiveSelf());
    bool recorded = false;
    for (const std::string& line : lines)
        recorded |= line.find("\"type\":\"title.unlock\"") != std::string::npos && line.find("\"entry\":2") != std::string::npos &&
                    line.find("\"cost\":500") != std::string::npos;
    EXPECT_TRUE(recorded);

    // Out of range asks for nothing.
    session.state.wallet.Set(1000000, BalanceReason::Grant);
    // Just below the first index, then one past the last. A million coins covers the highest cost
    // in the cost test, 120000, so the refusal is not for want of money.
    TheTitle().UnLock(-1);
    TheTitle().UnLock(Title::UNLOCK_ENTRY_COUNT);
    EXPECT_EQ(session.state.wallet.Balance(), 1000000);
}

TEST_F(TitleTest, TheCostsRiseAlongTheList) {
    // Spot checks, mostly where the cost changes: 3 and 5 both stand at 1000, 6 and 10 both at
    // 2000, and 11 is at 3000.
    const std::pair<int, int32_t> costs[] = {{0, 0},     {1, 0},     {2, 500},    {3, 1000},   {5, 1000},   {6, 2000},
                                             {10, 2000}, {11, 3000}, {35, 7000},  {36, 10000}, {37, 20000}, {38, 30000},
                                             {39, 50000}, {40, 80000}, {41, 100000}, {42, 120000}};
    for (const auto& [entry, cost] : costs) EXPECT_EQ(Title::UNLOCK_NEEDS[static_cast<size_t>(entry)], cost) << entry;
}

TEST_F(TitleTest, TheHiddenCodeShowsItsLettersAndUnlocksEntryFortyWhenRight) {
    session.settings.unlockAllOnTitle = false;
    session.settings.hiddenCode = {0, 1, 2, 3, 3, 2, 1, 0};
    LoadTitle();
    EXPECT_EQ(Letters(), "");
    Press({3, 3, 1});
    EXPECT_EQ(Letters(), "DDB");

    // Wrong: nothing unlocked, nothing blinks.
    Press({0, 0, 0, 0, 0});
    EXPECT_EQ(Letters(), "DDBAAAAA");
    EXPECT_FALSE(session.state.globals.isUnlockGame[Title::CHEAT_UNLOCK_ENTRY]);

    // Longer than eight presses: only the last eight count, so junk before the code is harmless.
    Press({0, 1, 2, 3, 3, 2, 1});
    // The row held DDBAAAAA. Seven presses push out the first seven letters and leave its last A
    // in front of ABCDDCB, one press short of the code.
    EXPECT_EQ(Letters(), "AABCDDCB");
    EXPECT_FALSE(session.state.globals.isUnlockGame[Title::CHEAT_UNLOCK_ENTRY]);
    Press({0});
    EXPECT_EQ(Letters(), "ABCDDCBA");
    EXPECT_TRUE(session.state.globals.isUnlockGame[Title::CHEAT_UNLOCK_ENTRY]);

    // Five blinks, 0.3 s a state, ending visible.
    std::vector<bool> seen;
    // Each state lasts 15 steps of 0.02 s. The look comes before the steps, so the first value is
    // the text right after the matching press, already hidden.
    for (int i = 0; i < 10; ++i) {
        seen.push_back(TheTitle().cheatText->visible);
        RunSteps(15);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    EXPECT_TRUE(TheTitle().cheatText->visible);
    // A further press shifts the match out.
    Press({2});
    EXPECT_EQ(Letters(), "BCDDCBAC");
}

TEST_F(TitleTest, TheBetTakesTheOfferedStakesAndRefusesNone) {
    LoadTitle();
    for (int bet : TITLE_BETS) {
        test::Tap(*engine, *engine->CurrentScene()->Find("Bet" + std::to_string(bet)));
        EXPECT_EQ(session.state.globals.bet, bet);
    }
    for (int bad : {0, -1, -1000}) {
        // A refused stake leaves the last accepted one in place, the 10 from the loop above.
        TheTitle().SetBet(bad);
        EXPECT_EQ(session.state.globals.bet, 10) << bad;
    }
}

TEST_F(TitleTest, TablesNotBuiltYetAreComingSoonUntilTheirSceneIsRegistered) {
    LoadTitle();
    EXPECT_FALSE(TheTitle().IsComingSoon(0));
    EXPECT_TRUE(TheTitle().IsComingSoon(1));
    eng::GameObject& play = Child(1, Title::PLAY_CHILD);
    EXPECT_FALSE(play.GetComponent<eng::ui::UiButton>()->interactable);
    // Calls the handler itself, past the disabled button, so the refusal has to come from
    // LoadEntry.
    TheTitle().LoadEntry(1);
    RunSteps(1);
    EXPECT_EQ(engine->CurrentScene()->Name(), TITLE_SCENE);
    EXPECT_EQ(saves.coin, 0) << "nothing saved for a game that is not there";

    // The title is already running, so it has to notice the new scene at a refresh, without being
    // loaded again.
    engine->RegisterScene(SmartBallSceneName(1), [this](eng::Scene& s) { InstallGameContext(s, session); });
    RunSteps(static_cast<int>(Title::REFRESH_SECONDS / eng::Clock::kStep) + 1);
    EXPECT_TRUE(play.GetComponent<eng::ui::UiButton>()->interactable);
    test::Tap(*engine, play);
    EXPECT_EQ(engine->CurrentScene()->Name(), SmartBallSceneName(1));
    EXPECT_EQ(saves.coin, 1) << "the balance is saved before the table loads";
}

TEST_F(TitleTest, ThePusherIsLeftForWithTheBalanceSaved) {
    LoadTitle();
    test::Tap(*engine, Child(0, Title::PLAY_CHILD));
    EXPECT_EQ(engine->CurrentScene()->Name(), MAIN_GAME_SCENE);
    EXPECT_EQ(saves.coin, 1);
    EXPECT_EQ(saves.all, 0);
}

TEST_F(TitleTest, TheSiteLinkGoesToTheBrowserAsSetAndNothingElseDoes) {
    auto device = std::make_unique<eng::HeadlessDevice>("en", ::testing::TempDir() + "cc_title_device");
    eng::HeadlessDevice* opened = device.get();
    // The device goes in through the config, so the engine that already exists is dropped and a
    // new one is built around the device.
    engine.reset();
    eng::EngineConfig config;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    config.device = opened;
    // Hands ownership to the fixture, since the engine lives on after this test body until
    // TearDown and a local owner would free the device first. The move leaves `opened` pointing at
    // the same device.
    ownedDevice = std::move(device);
    engine = std::make_unique<eng::Engine>(std::move(config));
    // A build without the address has no button for it at all.
    session.settings.siteUrl.clear();
    LoadTitle();
    EXPECT_FALSE(engine->CurrentScene()->Find("Website")->ActiveInHierarchy());
    session.settings.siteUrl = "https://coin-carnival.example/game";
    LoadTitle();
    ASSERT_TRUE(engine->CurrentScene()->Find("Website")->ActiveInHierarchy());
    test::Tap(*engine, *engine->CurrentScene()->Find("Website"));
    EXPECT_EQ(opened->OpenedUrls(), (std::vector<std::string>{"https://coin-carnival.example/game"}));

    TheTitle().siteUrl = "--new-window file:///etc/passwd";
    // A string that is no web address is not handed on: the list keeps its single entry.
    TheTitle().OpenSite();
    EXPECT_EQ(opened->OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace game::testing
