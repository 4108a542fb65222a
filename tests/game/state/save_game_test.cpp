#include "game/state/save_game.hpp"

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "save_dir_fixture.hpp"
#include "game/state/game_state.hpp"
#include "game/state/save_storage.hpp"

namespace game::save {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Cells = std::array<BingoCellData, BINGO_CELL_COUNT>;

// Pairs of number and dividend. The numbers are 0 to 8 once each by magnitude, which a card needs
// to be restored; cell 1 holds -1 to show that the sign survives the file.
constexpr Cells kSavedCells{{{0, 1}, {-1, 0}, {2, 2}, {3, 0}, {4, 0}, {5, 3}, {6, 0}, {7, 0}, {8, 4}}};

// Stands in for the pusher scene: records what the load asks of it.
struct FakeTable {
    int cardsDealt = 0;
    // Optional, so that a load that never set the angle can be told from one that set it to 0.
    std::optional<float> angle;
    std::vector<SavedCoin> coins;
    std::optional<CardRestore> card;

    // The hooks capture `this`, so the table must stay alive and in place for as long as they can
    // be called.
    PusherTableHooks Hooks() {
        PusherTableHooks hooks;
        hooks.dealFreshCard = [this] { ++cardsDealt; };
        hooks.setPusherAngle = [this](float a) { angle = a; };
        hooks.restoreCoin = [this](const SavedCoin& c) { coins.push_back(c); };
        hooks.restoreCard = [this](const CardRestore& c) { card = c; };
        return hooks;
    }
};

class SaveGameTest : public testing::SaveDirTest {
protected:
    // The sink writes into `log_`, a member of this test object, so it must not stay installed
    // once the test is over; the previous one is kept for TearDown().
    void SetUp() override {
        SaveDirTest::SetUp();
        previousSink_ = eng::log::SetSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        eng::log::SetSink(previousSink_);
        SaveDirTest::TearDown();
    }

    // A new process: the state back to its initial values, files kept.
    void Restart() { state = GameState{}; }

    // rfind with start position 0 can match only at the beginning of the line, so a prefix further
    // along does not count.
    bool LoggedSaveError() const {
        for (const std::string& line : log_) {
            if (line.rfind("SaveData Error!:", 0) == 0) return true;
        }
        return false;
    }

    GameState state;  // a fresh run's
    std::vector<std::string> log_;
    eng::log::Sink previousSink_;

    // Built on first use from the value `dir_` has then, and kept across Restart(), which resets
    // only `state`.
    const SaveStorage& Storage() {
        if (!storage_) storage_.emplace(dir_);
        return *storage_;
    }
    std::optional<SaveStorage> storage_;
};

TEST_F(SaveGameTest, FirstStartOwesStarterCoinsAndOneBallAndDealsACard) {
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    EXPECT_EQ(state.globals.GetWin(0), 120);
    EXPECT_EQ(state.globals.ballBuf(), 1);
    EXPECT_EQ(state.wallet.Balance(), 0);
    EXPECT_EQ(table.cardsDealt, 1);
    EXPECT_FALSE(table.angle.has_value());
    EXPECT_TRUE(table.coins.empty());
    EXPECT_FALSE(table.card.has_value());
    EXPECT_TRUE(log_.empty());
}

TEST_F(SaveGameTest, PusherSaveAndRestartRestoresTheGame) {
    state.wallet.Set(300, BalanceReason::Grant);
    state.globals.SetWin(0, 7);
    state.globals.goalBonus = 3;
    state.globals.bgmVolume = 0.5f;
    state.globals.seVolume = 0.25f;
    state.globals.forceSeven = true;
    state.globals.isUnlockGame[10] = true;
    FieldData field;
    field.pusherAngle = 0.75f;
    field.coins = {{{0, 5, -4}, {}, {}}, {{0, 1, -1}, {}, {}}, {{0, 1, 0}, {0, 45, 0}, {0, 0, 1}}};
    ASSERT_TRUE(SaveAll(state, Storage(), field, kSavedCells));
    EXPECT_EQ(FileBytes("Field.dat").size(), 16u + 72u * 3u);
    EXPECT_EQ(FileBytes("MainData.dat").size(), 162u);
    EXPECT_EQ(FileBytes("SubData.dat").size(), 208u);

    Restart();
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    EXPECT_EQ(state.wallet.Balance(), 300);
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{7, 0, 0, 0, 0}));  // saved value replaces 120
    EXPECT_EQ(state.globals.goalBonus, 3);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(state.globals.seVolume, 0.25f);
    EXPECT_TRUE(state.globals.forceSeven);
    EXPECT_TRUE(state.globals.isUnlockGame[10]);
    EXPECT_EQ(state.globals.ballBuf(), 1);
    EXPECT_EQ(table.angle, 0.75f);
    ASSERT_EQ(table.coins.size(), 1u);
    EXPECT_EQ(table.coins[0].position, glm::vec3(0, 1, 0));
    EXPECT_EQ(table.coins[0].eulerDegrees, glm::vec3(0, 45, 0));
    ASSERT_TRUE(table.card.has_value());
    EXPECT_EQ(table.card->numbers, (std::array<int32_t, 9>{0, -1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(table.card->dividends[8], 4);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SaveGameTest, SubDataBalanceWinsOverMainData) {
    state.wallet.Set(500, BalanceReason::Grant);
    ASSERT_TRUE(SaveAll(state, Storage(), {}, kSavedCells));
    state.wallet.Set(42, BalanceReason::Grant);  // spent in a smart ball scene, which saves only SubData.dat
    ASSERT_TRUE(SaveCoin(state, Storage()));
    Restart();
    LoadAll(state, &Storage(), false, {});
    EXPECT_EQ(state.wallet.Balance(), 42);
}

TEST_F(SaveGameTest, SpecialModeSavedOutsideALotteryQueuesOneBingoChanceAfterRestart) {
    state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    ASSERT_TRUE(SaveAll(state, Storage(), {}, kSavedCells));
    EXPECT_EQ(FileBytes("MainData.dat")[140], 2);
    Restart();
    LoadAll(state, &Storage(), false, {});  // the title scene
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());  // then the pusher, same process
    EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_SPECIAL);
    EXPECT_EQ(state.globals.GetLottaryAll(), Globals::LotteryQueue{LotteryKind::BINGO_CHANCE});
}

// Nothing is saved between the loads, so there is no file to tell them the coins are already owed.
// Adding 120 on each of the four loads would give 480.
TEST_F(SaveGameTest, StarterCoinsAreOwedOnceHoweverManyScenesLoadBeforeThePusherSaves) {
    for (int scene = 0; scene < 4; ++scene) LoadAll(state, &Storage(), false, {});
    EXPECT_EQ(state.globals.GetWin(0), 120);
}

TEST_F(SaveGameTest, BalanceAndUnlocksSurviveWhenOnlySubDataExists) {
    // A player who has only visited the title and the smart ball tables has no pusher files.
    state.wallet.Set(900, BalanceReason::Grant);
    state.globals.isUnlockGame[1] = true;
    ASSERT_TRUE(SaveCoin(state, Storage()));
    for (bool isField : {false, true}) {
        Restart();
        FakeTable table;
        LoadAll(state, &Storage(), isField, table.Hooks());
        EXPECT_EQ(state.wallet.Balance(), 900) << isField;
        EXPECT_TRUE(state.globals.isUnlockGame[1]) << isField;
    }
}

TEST_F(SaveGameTest, MainDataCutAfterTheVolumesLogsAndStillReadsSubData) {
    state.wallet.Set(10, BalanceReason::Grant);
    state.globals.bgmVolume = 0.5f;
    state.bingoChance.continueChancePocket = {8, 12, 14, 14, 8, 14, 14, 14};
    ASSERT_TRUE(SaveAll(state, Storage(), {}, kSavedCells));
    Bytes main = FileBytes("MainData.dat");
    main.resize(160);
    PutFile("MainData.dat", main);
    state.wallet.Set(11, BalanceReason::Grant);
    ASSERT_TRUE(SaveCoin(state, Storage()));

    Restart();
    state.globals.forceSeven = true;  // armed before the load
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    EXPECT_TRUE(LoggedSaveError());
    EXPECT_TRUE(state.globals.forceSeven);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 0.5f);
    EXPECT_EQ(state.bingoChance.continueChancePocket, (BingoChanceState::Wheel{8, 12, 14, 14, 8, 14, 14, 14}));
    EXPECT_TRUE(table.card.has_value());
    EXPECT_EQ(state.wallet.Balance(), 11);
}

TEST_F(SaveGameTest, DamagedFieldRestoresTheWholeRecordsAndGoesOn) {
    FieldData field;
    field.pusherAngle = 0.25f;
    field.coins = {{{0, 1, 0}, {}, {}}, {{0, 2, 0}, {}, {}}};
    ASSERT_TRUE(SaveAll(state, Storage(), field, kSavedCells));
    Bytes bytes = FileBytes("Field.dat");
    bytes.resize(16 + 72 + 30);
    PutFile("Field.dat", bytes);
    state.wallet.Set(0, BalanceReason::Grant);

    Restart();
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    EXPECT_TRUE(LoggedSaveError());
    EXPECT_EQ(table.angle, 0.25f);
    EXPECT_EQ(table.coins.size(), 1u);
    EXPECT_TRUE(table.card.has_value());  // MainData.dat was still read
}

TEST_F(SaveGameTest, GarbageFilesNeverBreakTheLoad) {
    // Random bytes read as a balance near minus two billion half the time; that is damage, not a
    // balance, and the player keeps the one in memory.
    const Bytes garbage{0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    PutFile("Field.dat", garbage);
    PutFile("MainData.dat", garbage);
    PutFile("SubData.dat", garbage);
    state.wallet.Set(25, BalanceReason::Grant);
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    EXPECT_TRUE(table.coins.empty());
    EXPECT_FALSE(table.card.has_value());
    EXPECT_FALSE(table.angle.has_value());  // the bytes held a NaN
    EXPECT_EQ(state.wallet.Balance(), 25);
    for (const char* file : {"Field.dat", "MainData.dat", "SubData.dat"}) {
        int lines = 0;
        for (const std::string& line : log_) lines += line.find(file) != std::string::npos;
        EXPECT_GE(lines, 1) << file;
    }
    for (const std::string& line : log_) EXPECT_EQ(line.rfind("SaveData Error!:", 0), 0u) << line;
}

// Damage is summed up by kind, so a badly broken file cannot flood the log with a line per record.
// The 50 non-finite, 50 far away and 1 too fast coins make 101 in one line, and the two negative
// counters share another.
TEST_F(SaveGameTest, EachKindOfDamageIsLoggedOnce) {
    FieldData field;
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 50; ++i) field.coins.push_back({{0, 1, 0}, {}, {0, 0, inf}});  // 50 non-finite
    for (int i = 0; i < 50; ++i) field.coins.push_back({{0, 1, 1e6f}, {}, {}});        // 50 far away
    field.coins.push_back({{0, 1, 0}, {}, {0, 0, 1000}});                              // too fast
    field.coins.push_back({{0.5f, 1, 0.5f}, {}, {0, 0, -3}});                          // a good one
    state.globals.SetWin(2, -5);
    state.globals.SetWin(3, -7);
    ASSERT_TRUE(SaveAll(state, Storage(), field, kSavedCells));
    state = GameState{};
    FakeTable table;
    LoadAll(state, &Storage(), true, table.Hooks());
    ASSERT_EQ(table.coins.size(), 1u);
    EXPECT_EQ(table.coins[0].position, glm::vec3(0.5f, 1, 0.5f));
    // The negative counters become 0, and the saved 0 in counter 0 replaces the starter coins.
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
    ASSERT_EQ(log_.size(), 2u);  // one line for the coins, one for the counters
    // The order of the lines matters here: the coins from Field.dat are reported before the
    // counters from MainData.dat.
    EXPECT_NE(log_[0].find("101 coin records"), std::string::npos) << log_[0];
    EXPECT_NE(log_[1].find("2 negative owed-coin counters"), std::string::npos) << log_[1];
}

TEST_F(SaveGameTest, OtherScenesNeitherReadTheTableNorTouchTheCard) {
    // The saved coin is one that could be restored, so an empty table below means that the load
    // left it alone.
    ASSERT_TRUE(SaveAll(state, Storage(), FieldData{0.5f, {{{0, 1, 0}, {}, {}}}}, kSavedCells));
    Restart();
    FakeTable table;
    LoadAll(state, &Storage(), false, table.Hooks());
    EXPECT_EQ(table.cardsDealt, 0);
    EXPECT_FALSE(table.angle.has_value());
    EXPECT_TRUE(table.coins.empty());
    EXPECT_FALSE(table.card.has_value());
}

TEST_F(SaveGameTest, LoadCoinReadsOnlySubDataWhenItExists) {
    EXPECT_FALSE(LoadCoin(state, Storage()));
    state.wallet.Set(77, BalanceReason::Grant);
    state.globals.goalBonus = 5;
    ASSERT_TRUE(SaveAll(state, Storage(), {}, kSavedCells));
    Restart();
    EXPECT_TRUE(LoadCoin(state, Storage()));
    EXPECT_EQ(state.wallet.Balance(), 77);
    EXPECT_EQ(state.globals.goalBonus, 0);
    EXPECT_EQ(state.globals.GetWin(0), 0);
}

TEST_F(SaveGameTest, WhenOneFileCannotBeWrittenNoneIsReplaced) {
    // Today's balance must not meet yesterday's owed coins: a save is all three files or none.
    PutFile("Field.dat", {1, 2, 3});
    PutFile("SubData.dat", {4, 5, 6});
    fs::create_directories(dir_ / "MainData.dat" / "inside");  // nothing can replace this
    state.wallet.Set(500, BalanceReason::Grant);
    WriteFailureMemo memo;
    EXPECT_FALSE(SaveAll(state, Storage(), {}, kSavedCells, &memo));
    EXPECT_EQ(FileBytes("Field.dat"), (Bytes{1, 2, 3}));
    EXPECT_EQ(FileBytes("SubData.dat"), (Bytes{4, 5, 6}));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_TRUE(LoggedSaveError());
    // The autosave fails the same way every 5 s; the log says so once.
    EXPECT_FALSE(SaveAll(state, Storage(), {}, kSavedCells, &memo));
    EXPECT_EQ(log_.size(), 1u);
}

// A MainData.dat of random bytes (the format has no checksum) must not hand the player more coins
// owed than play can reach; what is refused is logged, and the rest of the file still applies.
TEST_F(SaveGameTest, RandomBytesNeverOweMoreThanPlayCanReach) {
    std::mt19937 rng(29);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        Bytes noise(main_layout::kFileSize);
        for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
        PutFile("MainData.dat", noise);
        Restart();
        log_.clear();
        LoadAll(state, &Storage(), false, {});
        const MainData& d = DecodeMain(noise).data;
        for (int i = 0; i < WIN_COUNT; ++i) {
            const int32_t owed = state.globals.GetWin(i);
            EXPECT_GE(owed, 0);
            EXPECT_LE(owed, MAX_RESTORED_OWED);
            const int32_t saved = d.win[static_cast<size_t>(i)];
            // A counter within reach is applied as it stands (a negative one as 0).
            if (saved >= 0 && saved <= MAX_RESTORED_OWED) EXPECT_EQ(owed, saved);
            if (saved > MAX_RESTORED_OWED) {
                ++refused;
                EXPECT_TRUE(LoggedSaveError());
            }
        }
        // The rest of the file is kept: the loyal-mode byte at its end still applies.
        EXPECT_EQ(state.globals.forceSeven, d.forceSeven);
    }
    EXPECT_GT(refused, 40);  // random counters are out of reach about half the time
}

// Bytes after a whole layout: the values apply, and the log says the file held more.
TEST_F(SaveGameTest, BytesAfterALayoutAreLoggedAndTheValuesKept) {
    state.wallet.Set(4321, BalanceReason::Grant);
    ASSERT_TRUE(SaveAll(state, Storage(), {}, kSavedCells));
    for (const char* name : {"Field.dat", "MainData.dat", "SubData.dat"}) {
        Bytes bytes = FileBytes(name);
        bytes.insert(bytes.end(), {9, 9, 9});
        PutFile(name, bytes);
    }
    Restart();
    log_.clear();
    LoadAll(state, &Storage(), true, {});
    EXPECT_EQ(state.wallet.Balance(), 4321);
    int trailing = 0;
    for (const std::string& line : log_)
        trailing += line.rfind("SaveData Error!:", 0) == 0 && line.find("3 bytes after") != std::string::npos;
    EXPECT_EQ(trailing, 3) << ::testing::PrintToString(log_);
}

}  // namespace
}  // namespace game::save
