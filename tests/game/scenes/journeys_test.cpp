// Whole player journeys through the real scenes, each a few lines of data played with scripted
// touches, each ending as a player's evening does: the game is closed (or dies) and started again
// on the same folder, and what comes back is checked. The faults of a game like this live at the
// seams (a scene change, a load a frame after a start, a menu of another scene, a restart), which
// no test of one component crosses. Headless: saves and scene changes need no window.
#include <cctype>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_storage.hpp"
#include "game/state/scene_names.hpp"
#include "support/test_dir.hpp"
#include "support/ui_tap.hpp"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// One thing the player (or the world) does.
struct Step {
    enum Kind {
        Open,       // the game starts on scene `what`
        Wait,       // `n` frames pass
        Play,       // the title's play control of entry `n` (0 the pusher, 1..6 the tables)
        Menu,       // the scene's menu button
        Back,       // the menu's return to the title
        Music,      // the open menu's music slider to `value`
        Sound,      // the open menu's sound slider to `value`
        Win,        // the pockets of a smart ball table win `n` balls
        Lottery,    // a bingo chance lottery is queued; frames pass until it runs
        Jackpot,    // a jackpot of `n` coins is announced; frames pass until it rains
        Fever,      // a fever of `n` draws is running
        Close,      // the player closes the game: it quits and saves
        Kill,       // the process dies: nothing after the last finished save is written
    } kind;
    int n = 0;
    float value = 0.0f;
    std::string what;
};

// What the next start must find, where the journey says so (a negative value: not checked).
struct Expect {
    int32_t coin = -1;
    int32_t owedAtLeast = -1;
    float bgm = -1.0f;
    float se = -1.0f;
    bool everyTablePlayable = false;
    bool normalSlotMode = false;
};

struct Journey {
    const char* name;
    int32_t savedCoin;  // the balance the folder holds before the journey; -1: a new player
    std::vector<Step> steps;
    Expect expect;
};

Step Open(const std::string& scene) { return {Step::Open, 0, 0.0f, scene}; }
Step Wait(int frames) { return {Step::Wait, frames}; }
Step Play(int entry) { return {Step::Play, entry}; }
Step Menu() { return {Step::Menu}; }
Step Back() { return {Step::Back}; }
Step Music(float v) { return {Step::Music, 0, v}; }
Step Sound(float v) { return {Step::Sound, 0, v}; }
Step Win(int balls) { return {Step::Win, balls}; }
Step Lottery() { return {Step::Lottery}; }
Step Jackpot(int coins) { return {Step::Jackpot, coins}; }
Step Fever(int draws) { return {Step::Fever, draws}; }
Step Close() { return {Step::Close}; }
Step Kill() { return {Step::Kill}; }

const Journey kJourneys[] = {
    {"volumes set in both menus survive the scenes and a restart", 123456,
     {Open(TITLE_SCENE), Wait(20), Play(0), Wait(20), Menu(), Wait(25), Music(0.3f), Menu(), Back(), Wait(20), Play(3),
      Wait(20), Menu(), Wait(25), Sound(0.4f), Menu(), Back(), Wait(20), Close()},
     {.coin = 123456, .bgm = 0.3f, .se = 0.4f, .everyTablePlayable = true}},
    {"a smart ball menu's volume alone survives a restart", 2000,
     {Open(SmartBallSceneName(2)), Wait(20), Menu(), Wait(25), Music(0.2f), Sound(0.6f), Close()},
     {.coin = 2000, .bgm = 0.2f, .se = 0.6f}},
    {"a new player starts straight on a table", -1, {Open(SmartBallSceneName(4)), Wait(90), Close()}, {.coin = 100}},
    {"a table entered with an empty balance refills it after the load", 0,
     {Open(TITLE_SCENE), Wait(20), Play(5), Wait(90), Close()}, {.coin = 500}},
    {"a tap in the first frame of every scene keeps the saves", 123456,
     {Open(TITLE_SCENE), Play(0), Menu(), Back(), Play(6), Menu(), Back(), Play(0), Kill()}, {.coin = 123456}},
    {"an empty balance refilled on a table, won on, carried through the pusher and a restart", 0,
     {Open(SmartBallSceneName(3)), Wait(90), Win(7), Menu(), Back(), Wait(20), Play(0), Wait(30), Menu(), Back(),
      Wait(20), Close()},
     {.coin = 507}},
    {"won balls not yet credited are credited on leaving", 1000,
     {Open(TITLE_SCENE), Wait(20), Play(1), Wait(20), Win(12), Menu(), Back(), Wait(20), Close()}, {.coin = 1012}},
    {"a table left mid-lottery keeps the balance and the coins owed", 5000,
     {Open(MAIN_GAME_SCENE), Wait(20), Lottery(), Menu(), Back(), Wait(20), Close()},
     {.coin = 5000, .owedAtLeast = 0}},
    {"a table left mid-jackpot keeps the jackpot's coins owed", 5000,
     {Open(MAIN_GAME_SCENE), Wait(20), Jackpot(300), Wait(10), Menu(), Back(), Wait(20), Close()},
     {.owedAtLeast = 200}},
    {"a table left mid-fever comes back in normal mode", 5000,
     {Open(MAIN_GAME_SCENE), Wait(20), Fever(10), Wait(10), Close()}, {.coin = -1, .normalSlotMode = true}},
    {"a kill after a scene change's save keeps what it saved", 3000,
     {Open(SmartBallSceneName(1)), Wait(20), Menu(), Wait(25), Sound(0.5f), Menu(), Back(), Wait(5), Kill()},
     {.coin = 3000, .se = 0.5f}},
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.name; }

class Journeys : public ::testing::TestWithParam<Journey> {
protected:
    void SetUp() override { dir_ = test::FreshTestDir("journey"); }
    void TearDown() override {
        Shutdown(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void Start(const std::string& scene) {
        session_ = std::make_unique<GameSession>();
        eng::EngineConfig config;
        config.seed = 7;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        engine_ = std::make_unique<eng::Engine>(config);
        std::string why;
        ASSERT_TRUE(save::OpenSaveDirectory(session_->saves, dir_.string(), why)) << why;
        RegisterScenes(*engine_, *session_);
        engine_->Input().screenSize = glm::vec2(540.0f, 960.0f);
        engine_->LoadScene(scene);
    }
    // `quit`: the player closed the game; otherwise the process died, and only what the writer
    // had finished is on disk (the service is switched off before the scenes go).
    void Shutdown(bool quit) {
        if (!engine_) return;
        if (quit)
            engine_->Quit();
        else
            session_->saves.Open(nullptr);
        engine_.reset();
        session_.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
    }
    eng::GameObject& Find(const std::string& name) {
        eng::GameObject* o = engine_->CurrentScene()->Find(name);
        if (!o) throw std::runtime_error("no " + name + " in " + engine_->CurrentScene()->Name());
        return *o;
    }
    void Tap(eng::GameObject& o) {
        test::Tap(*engine_, o);
        // A scene change lands at the end of the frame of the click.
    }
    eng::ui::UiSlider& Slider(const char* name) { return *Find(name).GetComponent<eng::ui::UiSlider>(); }
    GameState& State() { return session_->state; }

    // The balance the folder holds before the journey, written as an earlier run would have.
    void SeedFolder(int32_t coin) {
        if (coin < 0) return;
        save::SubData sub;
        sub.coin = coin;
        // Flags as a first start that never passed the title leaves them.
        sub.isUnlockGame.fill(false);
        save::MainData main;
        main.coin = coin;
        main.bgmVolume = 1.0f;
        main.seVolume = 1.0f;
        const save::SaveStorage storage(dir_);
        ASSERT_TRUE(storage.Write(save::COIN_FILE, save::EncodeSub(sub)).ok);
        ASSERT_TRUE(storage.Write(save::MAIN_FILE, save::EncodeMain(main)).ok);
    }

    void Do(const Step& s) {
        switch (s.kind) {
            case Step::Open: Start(s.what); break;
            case Step::Wait: Frames(s.n); break;
            case Step::Play: Tap(*Find("Game" + std::to_string(s.n)).FindChild("Play")); break;
            case Step::Menu: Tap(Find(MENU_BUTTON)); break;
            case Step::Back: Tap(Find("BackToTitle")); break;
            case Step::Music: Slider("BgmSlider").SetValue(s.value); break;
            case Step::Sound: Slider("SeSlider").SetValue(s.value); break;
            case Step::Win: State().smartBall.winBuf += s.n; break;
            case Step::Lottery:
                State().globals.AddLottary(LotteryKind::BINGO_CHANCE);
                for (int i = 0; i < 600 && State().globals.canWinCoin; ++i) Frames(1);
                ASSERT_FALSE(State().globals.canWinCoin) << "the lottery never started";
                break;
            case Step::Jackpot:
                State().globals.AddWin(0, s.n);
                State().jackpot.jackpotNum = s.n;
                for (int i = 0; i < 600 && !State().jackpot.isJackpot; ++i) Frames(1);
                ASSERT_TRUE(State().jackpot.isJackpot) << "the jackpot never started";
                break;
            case Step::Fever:
                State().globals.setSlotMode(Globals::SLOT_MODE_FEVER);
                State().globals.setFeverTime(s.n);
                break;
            case Step::Close: Shutdown(true); break;
            case Step::Kill: Shutdown(false); break;
        }
    }

    fs::path dir_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_P(Journeys, TheNextStartFindsWhatThePlayerLeft) {
    const Journey& j = GetParam();
    SeedFolder(j.savedCoin);
    for (const Step& s : j.steps) {
        ASSERT_NO_FATAL_FAILURE(Do(s));
    }
    Shutdown(true);

    // The next start, on the title as the game opens.
    Start(TITLE_SCENE);
    Frames(20);
    const Globals& g = State().globals;
    if (j.expect.coin >= 0) EXPECT_EQ(State().wallet.Balance(), j.expect.coin) << "balance";
    if (j.expect.owedAtLeast >= 0) EXPECT_GE(g.GetTotalWin(), j.expect.owedAtLeast) << "coins owed";
    if (j.expect.bgm >= 0.0f) EXPECT_FLOAT_EQ(g.bgmVolume, j.expect.bgm) << "music volume";
    if (j.expect.se >= 0.0f) EXPECT_FLOAT_EQ(g.seVolume, j.expect.se) << "sound volume";
    if (j.expect.normalSlotMode) EXPECT_EQ(g.slotMode(), Globals::SLOT_MODE_NORMAL);
    // Every table's play control starts its table, whatever flags the folder held.
    if (j.expect.everyTablePlayable) {
        for (int table = 1; table <= SMART_BALL_TABLE_COUNT; ++table) {
            Tap(*Find("Game" + std::to_string(table)).FindChild("Play"));
            Frames(2);
            EXPECT_EQ(engine_->CurrentScene()->Name(), SmartBallSceneName(table));
            Tap(Find(MENU_BUTTON));
            Frames(25);
            Tap(Find("BackToTitle"));
            Frames(5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Player, Journeys, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace game::testing
