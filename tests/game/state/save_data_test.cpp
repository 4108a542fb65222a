// The save component in the real pusher scene: what a first start, a quit and a restart do with
// the files, the autosave's clock, and what damaged files cost the player.
#include "game/state/save_data.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/renderers.hpp"
#include "game/machine/coin_factory.hpp"
#include "game/media/scene_context.hpp"
#include "game/pusher/table_fixture.hpp"
#include "game/pusher/table_setup.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"
#include "game/state/save_service.hpp"
#include "game/state/saved_card.hpp"
#include "support/test_dir.hpp"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A card as the save sees one: nine cells, a deal that lays out 0..8, and a count of redraws.
class FakeCard final : public SavedCard {
public:
    int32_t GetNumber(int i) const override { return numbers[static_cast<size_t>(i)]; }
    int32_t GetDividend(int i) const override { return dividends[static_cast<size_t>(i)]; }
    void SetNumber(int i, int32_t v) override { numbers[static_cast<size_t>(i)] = v; }
    void SetDividend(int i, int32_t d) override { dividends[static_cast<size_t>(i)] = d; }
    void ResetBingoNumber() override {
        ++deals;
        for (int i = 0; i < 9; ++i) numbers[static_cast<size_t>(i)] = (i + 4) % 9;  // 0 in the middle
        dividends = {};
        dividends[4] = 1;
    }
    void ChangeBingo() override { ++redraws; }

    std::array<int32_t, 9> numbers{};
    std::array<int32_t, 9> dividends{};
    int deals = 0;
    int redraws = 0;
};

class SaveDataTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        dir_ = test::FreshTestDir("save_scene");
        previousSink_ = eng::log::SetSink([this](const std::string& line) { log_.push_back(line); });
        OpenSaves();
    }
    void TearDown() override {
        TableTest::TearDown();
        eng::log::SetSink(previousSink_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void OpenSaves() {
        std::string why;
        ASSERT_TRUE(save::OpenSaveDirectory(session.saves, dir_.string(), why)) << why;
    }

    // The game's table: with its save component, the card given, and the opening heap.
    eng::Scene& LoadGame() {
        eng::Scene& scene = LoadTable(TableSetup::DEFAULT_COINS, true);
        Save().bingo = &card;
        return scene;
    }
    SaveData& Save() { return *Scene().Find("SaveData")->GetComponent<SaveData>(); }

    // Quits and closes the game, then starts it again on the same folder: a new process.
    void Restart() {
        engine->Quit();
        engine.reset();
        session.state = GameState{};
        card = FakeCard{};
        log_.clear();
        TableTest::SetUp();
        // The old session's service has written everything (Quit flushed); the new one reads.
        OpenSaves();
    }

    Bytes FileBytes(const char* name) {
        session.saves.Flush();
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void PutFile(const char* name, const Bytes& bytes) {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    save::FieldRead SavedTable() {
        const Bytes bytes = FileBytes("Field.dat");
        return save::DecodeField(bytes);
    }
    int SaveErrors() const {
        int n = 0;
        for (const std::string& line : log_) n += line.rfind("SaveData Error!:", 0) == 0;
        return n;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log_)
            if (line == text) return true;
        return false;
    }
    void RunRealSeconds(double seconds, float timeScale = 1.0f) {
        engine->GetClock().timeScale = timeScale;
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) engine->Frame(0.02f);
        engine->GetClock().timeScale = 1.0f;
    }

    fs::path dir_;
    FakeCard card;
    std::vector<std::string> log_;
    eng::log::Sink previousSink_;
};

TEST_F(SaveDataTest, FirstStartLaysTheHeapOwesTheStarterCoinsAndDealsACard) {
    LoadGame();
    RunSteps(2);
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Initial)], TableSetup::DEFAULT_COINS);
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Restore)], 0);
    EXPECT_EQ(State().GetWin(0), save::STARTER_WIN);
    EXPECT_EQ(State().ballBuf(), 1);
    EXPECT_TRUE(Save().HasLoaded());
    EXPECT_EQ(card.deals, 2);  // at scene start, and again by the load
    EXPECT_EQ(card.redraws, 1);
    EXPECT_FALSE(fs::exists(dir_ / "Field.dat"));  // nothing written before the first autosave
    EXPECT_EQ(SaveErrors(), 0);
}

TEST_F(SaveDataTest, QuitAndRestartPutsTheTableTheCardAndTheBalanceBack) {
    LoadGame();
    RunSeconds(3.0);
    session.state.wallet.Set(321, BalanceReason::Grant);
    State().SetWin(0, 7);
    State().goalBonus = 3;
    State().bgmVolume = 0.5f;
    State().seVolume = 0.25f;
    State().forceSeven = true;
    State().isUnlockGame[12] = true;
    State().setSlotMode(Globals::SLOT_MODE_SPECIAL);
    session.state.bingoChance.continueChancePocket = {8, 12, 14, 14, 8, 14, 14, 14};
    card.numbers = {3, -1, 2, 0, 4, 5, -6, 7, 8};
    card.dividends = {0, 2, 0, 1, 0, 3, 0, 0, 4};
    const float angle = session.state.pusher.angle;
    // The payout's coins still on their way (the starter coins are paying out) are owed again.
    const int payoutLayer = engine->Layers().NameToLayer(Globals::LAYER_PayoutCoin);
    int32_t inTransit = 0;
    for (eng::GameObject* coin : Scene().FindAllWithTag(Globals::TAG_COIN)) {
        const save::SavedCoin c{coin->Position(), coin->LocalEulerAngles(), {}};
        inTransit += coin->Layer() == payoutLayer && !save::IsRestorableCoin(c) && !save::IsRemovedAfterSave(c.position);
    }
    engine->Quit();
    EXPECT_TRUE(Logged("Application quit."));
    const save::FieldRead saved = SavedTable();
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.data.pusherAngle, angle);
    size_t restorable = 0;
    for (const save::SavedCoin& c : saved.data.coins) restorable += save::IsRestorableCoin(c);
    ASSERT_GT(restorable, 150u);

    Restart();
    LoadGame();
    RunSteps(2);
    // The saved table, not a new heap; every coin silver, where the file put it.
    const CoinLedger::Counts& made = Ledger().GetCounts();
    EXPECT_EQ(made.created[static_cast<size_t>(CoinSource::Initial)], 0);
    EXPECT_EQ(made.created[static_cast<size_t>(CoinSource::Restore)], static_cast<int64_t>(restorable));
    const std::vector<eng::GameObject*> coins = Scene().FindAllWithTag(Globals::TAG_COIN);
    ASSERT_EQ(coins.size(), restorable);
    for (eng::GameObject* coin : coins)
        EXPECT_EQ(coin->GetComponent<eng::MeshRenderer>()->material.color, CoinFactory::GetCoinColor(0));
    EXPECT_EQ(session.state.pusher.angle, angle);
    EXPECT_EQ(session.state.wallet.Balance(), 321);
    // The saved count, not 120 more.
    EXPECT_EQ(State().win, (std::array<int32_t, 5>{7 + inTransit, 0, 0, 0, 0}));
    EXPECT_EQ(State().goalBonus, 3);
    EXPECT_FLOAT_EQ(State().bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(State().seVolume, 0.25f);
    EXPECT_TRUE(State().forceSeven);
    EXPECT_TRUE(State().isUnlockGame[12]);
    EXPECT_FALSE(State().isUnlockGame[11]);
    EXPECT_EQ(State().slotMode(), Globals::SLOT_MODE_SPECIAL);
    EXPECT_EQ(State().GetLottaryAll(), Globals::LotteryQueue{LotteryKind::BINGO_CHANCE});
    EXPECT_EQ(session.state.bingoChance.continueChancePocket, (BingoChanceState::Wheel{8, 12, 14, 14, 8, 14, 14, 14}));
    EXPECT_EQ(card.numbers, (std::array<int32_t, 9>{3, -1, 2, 0, 4, 5, -6, 7, 8}));
    EXPECT_EQ(card.dividends, (std::array<int32_t, 9>{0, 2, 0, 1, 0, 3, 0, 0, 4}));
    EXPECT_EQ(State().ballBuf(), 1);
    EXPECT_EQ(SaveErrors(), 0);
}

TEST_F(SaveDataTest, AutosaveKeepsRealTimeWhateverTheGameSpeed) {
    LoadGame();
    RunRealSeconds(4.9);
    EXPECT_EQ(session.saves.Submitted(), 0u);
    // Emptier than the few coins the pile may push into the win pocket before the autosave can
    // fill, so the balance is still empty when the autosave looks at it.
    session.state.wallet.Set(-1000, BalanceReason::Grant);
    RunRealSeconds(0.2);
    EXPECT_EQ(session.saves.Submitted(), 1u);
    // An empty balance is refilled before it is saved; coins credited since then add to it.
    EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, Wallet::PUSHER_REFILL);
    EXPECT_GE(session.state.wallet.Balance(), Wallet::PUSHER_REFILL);
    EXPECT_EQ(FileBytes("MainData.dat").size(), save::main_layout::kFileSize);
    EXPECT_EQ(FileBytes("SubData.dat").size(), save::sub_layout::kFileSize);
    // Paused and slowed play still saves on the wall clock.
    RunRealSeconds(5.0, 0.0f);
    EXPECT_EQ(session.saves.Submitted(), 2u);
    RunRealSeconds(5.0, 0.25f);
    EXPECT_EQ(session.saves.Submitted(), 3u);
}

TEST_F(SaveDataTest, LeavingTheSceneSavesAndAQuitBeforeTheLoadWritesNothing) {
    LoadGame();
    RunSteps(3);
    session.state.wallet.Set(4321, BalanceReason::Grant);
    LoadGame();  // a scene change: the old scene saves on its way out
    EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, 4321);
    const Bytes before = FileBytes("MainData.dat");

    // A scene closed before its load ran knows nothing worth saving: the files stay.
    session.state.wallet.Set(5, BalanceReason::Grant);
    engine->Quit();
    EXPECT_EQ(FileBytes("MainData.dat"), before);
    EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, 4321);
}

// The payout takes a coin off the coins owed when it drops it; a restart that does not put it
// back (still on the chute, or a frame from a pocket) must owe it again, or it is lost. A coin the
// player dropped is theirs already spent, and stays as the restore rule has it.
TEST_F(SaveDataTest, PaidOutCoinsTheRestoreDropsAreOwedAgainAfterARestart) {
    LoadGame();
    RunSteps(3);
    State().SetWin(0, 10);
    const CoinFactory& coins = *Context().coins;
    const eng::vec3 onTheChute(0.0f, 3.0f, -3.5f);  // behind the back wall, under the guard's top
    ASSERT_FALSE(save::IsRestorableCoin({onTheChute, {}, {}}));
    ASSERT_FALSE(save::IsRemovedAfterSave(onTheChute));
    for (int i = 0; i < 4; ++i)
        coins.Create(Globals::COIN_1_SILVER, onTheChute + eng::vec3(0.3f * i, 0.0f, 0.0f), {}, {}, Globals::LAYER_PayoutCoin,
                     CoinSource::Payout);
    coins.Create(Globals::COIN_1_SILVER, onTheChute, {}, {}, Globals::LAYER_DEFAULT, CoinSource::Drop);
    Save().SaveAll();
    EXPECT_EQ(save::DecodeMain(FileBytes("MainData.dat")).data.win[0], 14);
    EXPECT_EQ(State().GetWin(0), 10) << "the coins are still on the table in this run";
    Restart();
    LoadGame();
    RunSteps(3);
    EXPECT_EQ(State().GetWin(0), 14);
}

TEST_F(SaveDataTest, GoingToTheBackgroundSavesAtOnceAndComingBackDoesNot) {
    // A phone may end a hidden game without a quit: the background is where the last save is made.
    LoadGame();
    RunSteps(3);
    session.state.wallet.Set(2468, BalanceReason::Grant);
    const uint64_t before = session.saves.Submitted();
    engine->Pause(true);
    EXPECT_EQ(session.saves.Submitted(), before + 1);
    EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, 2468);
    EXPECT_TRUE(SavedTable().ok());
    engine->Pause(true);  // already in the background: nothing new
    engine->Pause(false);
    EXPECT_EQ(session.saves.Submitted(), before + 1);
}

TEST_F(SaveDataTest, AScreenOffThePusherKeepsOnlyTheBalanceAndUnlocks) {
    // The title and the smart ball tables carry a save component that is not the pusher's.
    engine->RegisterScene("Title", [this](eng::Scene& s) {
        InstallGameContext(s, session);
        s.CreateObject("SaveData").AddComponent<SaveData>().isPusherGame = false;
    });
    engine->LoadScene("Title");
    RunRealSeconds(5.1);
    EXPECT_EQ(session.state.wallet.Balance(), Wallet::PUSHER_REFILL);  // from 0, by the autosave
    EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, Wallet::PUSHER_REFILL);
    EXPECT_FALSE(fs::exists(dir_ / "Field.dat"));
    EXPECT_FALSE(fs::exists(dir_ / "MainData.dat"));
    EXPECT_EQ(State().GetWin(0), save::STARTER_WIN);  // a first start, wherever it happens

    // Spent here, the balance is what the pusher finds next: SubData.dat is read last.
    session.state.wallet.Set(40, BalanceReason::Grant);
    State().isUnlockGame[9] = true;
    LoadGame();
    RunSteps(2);
    EXPECT_EQ(session.state.wallet.Balance(), 40);
    engine->Quit();
    Restart();
    LoadGame();
    RunSteps(2);
    EXPECT_EQ(session.state.wallet.Balance(), 40);
    EXPECT_TRUE(State().isUnlockGame[9]);
}

TEST_F(SaveDataTest, CoinsStuckBehindTheGuardAreTakenOffAsTheyAreSaved) {
    LoadGame();
    RunSteps(2);
    CoinFactory* coins = Context().coins;
    ASSERT_NE(coins, nullptr);
    coins->Create(0, eng::vec3(0, 5, -4), eng::vec3(0), eng::vec3(0), Globals::LAYER_DEFAULT);
    const size_t before = Scene().FindAllWithTag(Globals::TAG_COIN).size();
    Save().SaveAll();
    RunSteps(1);
    EXPECT_EQ(Scene().FindAllWithTag(Globals::TAG_COIN).size(), before - 1);
    EXPECT_TRUE(Ledger().Balances());
    const save::FieldRead saved = SavedTable();
    EXPECT_EQ(saved.data.coins.size(), before);  // its record is in the file
}

TEST_F(SaveDataTest, WithoutAUsableFolderTheGamePlaysAndSavesNothing) {
    PutFile("a-file", {1});
    session.saves.Open(nullptr);
    std::string why;
    EXPECT_FALSE(save::OpenSaveDirectory(session.saves, (dir_ / "a-file" / "saves").string(), why));
    EXPECT_FALSE(why.empty());
    LoadGame();
    RunRealSeconds(6.0);
    engine->Quit();
    EXPECT_EQ(Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Initial)], TableSetup::DEFAULT_COINS);
    EXPECT_GE(State().GetWin(0) + Ledger().GetCounts().created[static_cast<size_t>(CoinSource::Payout)],
              save::STARTER_WIN);
    EXPECT_EQ(session.saves.Submitted(), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "Field.dat"));
}

// Every kind of file, missing, cut short, random or impossible to replace: the scene starts and
// plays, each damaged file is logged, what the other files hold comes back, and the next save
// mends what it can.
TEST_F(SaveDataTest, AMissingShortDamagedOrUnwritableFileNeverStopsTheGame) {
    enum class Harm { Missing, Short, Garbage, Unwritable };
    struct Case { const char* file; Harm harm; };
    std::vector<Case> cases;
    for (const char* file : {"Field.dat", "MainData.dat", "SubData.dat"})
        for (Harm harm : {Harm::Missing, Harm::Short, Harm::Garbage, Harm::Unwritable}) cases.push_back({file, harm});

    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " harm " + std::to_string(static_cast<int>(c.harm));
        Restart();
        fs::remove_all(dir_);
        LoadGame();
        RunSteps(3);
        session.state.wallet.Set(600, BalanceReason::Grant);
        State().goalBonus = 2;
        State().isUnlockGame[3] = true;
        Restart();  // a good save of all three files

        const fs::path path = dir_ / c.file;
        Bytes good = FileBytes(c.file);
        switch (c.harm) {
            case Harm::Missing: fs::remove(path); break;
            case Harm::Short: good.resize(good.size() / 2 + 1); PutFile(c.file, good); break;
            case Harm::Garbage: {
                Bytes junk(good.size());
                uint32_t x = 12345;
                for (uint8_t& b : junk) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
                junk[7] |= 0x80;  // the half of random files whose balance reads negative
                PutFile(c.file, junk);
                break;
            }
            case Harm::Unwritable: fs::remove(path); fs::create_directories(path / "in-the-way"); break;
        }
        LoadGame();
        RunSteps(50);
        const bool damaged = c.harm == Harm::Short || c.harm == Harm::Garbage || c.harm == Harm::Unwritable;
        EXPECT_EQ(SaveErrors() > 0, damaged) << what;
        const std::string file = c.file;
        EXPECT_EQ(session.state.wallet.Balance(), 600) << what;  // from SubData.dat, or else MainData.dat
        if (file != "SubData.dat") EXPECT_TRUE(State().isUnlockGame[3]) << what;
        if (file != "MainData.dat") EXPECT_EQ(State().goalBonus, 2) << what;
        EXPECT_TRUE(Ledger().Balances()) << what;

        // The next save writes whole files again, except where a folder blocks one: then none
        // is replaced, and saying so once is enough.
        session.state.wallet.Set(700, BalanceReason::Grant);
        log_.clear();
        Save().SaveAll();
        Save().SaveAll();
        session.saves.Flush();
        if (c.harm == Harm::Unwritable) {
            EXPECT_EQ(SaveErrors(), 1) << what;
        } else {
            EXPECT_EQ(SaveErrors(), 0) << what;
            EXPECT_EQ(save::DecodeSub(FileBytes("SubData.dat")).data.coin, 700) << what;
            EXPECT_TRUE(save::DecodeMain(FileBytes("MainData.dat")).ok()) << what;
            EXPECT_TRUE(SavedTable().ok()) << what;
        }
    }
}

}  // namespace
}  // namespace game::testing
