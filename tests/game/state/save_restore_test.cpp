/*
 * Checks the rules that stand between decoded save files and the running game: which values are
 * restored as they are, which are clamped, and which are refused. The reads are built by hand, so
 * no file is touched; a read pairs decoded data with `validBytes`, and that count decides which
 * fields count as present. Round trips capture from `state`, replace it with a new GameState, then
 * apply the capture, so whatever comes back must have come from the saved data. The LoadPass
 * handed to the apply step separates the first load of a process from later scene changes.
 */
#include "game/state/save_restore.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/state/game_state.hpp"
#include "state_reset.hpp"

namespace game::save {
namespace {

using SaveRestoreTest = testing::SharedStateTest;
using Wheel = BingoChanceState::Wheel;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Marks the whole layout as present and leaves `error` at its default, so a field that is not
// applied was refused for its value and not for being absent.
MainRead FullRead(const MainData& data) {
    MainRead read;
    read.data = data;
    read.validBytes = main_layout::kFileSize;
    return read;
}

// The data behind the cut stays filled in. A test can therefore tell that a field was skipped
// because of `validBytes`: if the apply step ignored the count, the values past the cut would show
// up in the state.
MainRead CutRead(const MainData& data, size_t validBytes) {
    MainRead read = FullRead(data);
    read.validBytes = validBytes;
    read.error = "cut";
    return read;
}

// A false `canWinCoin` means a lottery is running. Special mode is written as 2 only outside one;
// every other combination here is written as 0, which loads as normal mode.
TEST_F(SaveRestoreTest, SavedSlotModeDropsFeverAndSpecialDuringALottery) {
    struct Case { int32_t mode; bool canWinCoin; int32_t saved; };
    const Case cases[] = {
        {Globals::SLOT_MODE_NORMAL, true, 0},  {Globals::SLOT_MODE_NORMAL, false, 0},
        {Globals::SLOT_MODE_FEVER, true, 0},   {Globals::SLOT_MODE_FEVER, false, 0},
        {Globals::SLOT_MODE_SPECIAL, true, 2}, {Globals::SLOT_MODE_SPECIAL, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedSlotMode(c.mode, c.canWinCoin), c.saved) << c.mode << " " << c.canWinCoin;
    }
}

TEST_F(SaveRestoreTest, CoinPositionsOnTheTableAreRestored) {
    struct Case { glm::vec3 position; bool restored; };
    // Several rows sit in pairs just either side of a limit, so a small shift of a bound fails a
    // row. The floor lies between y 0.3 and 0.31. At height 1 the pusher's housing begins between
    // z -0.45 and -0.453, yet at z -1 a coin at y 1.7 passes because it lies on top. High up, at y
    // 5, the back limit lies between z -3.37 and -3.38.
    const Case cases[] = {
        {{0, 5, -4}, false},        // behind the back wall
        {{0, 1, -1}, false},        // inside the pusher's housing
        {{0, 1, 0}, true},
        {{0, 0.3f, 0}, false},      // fallen through
        {{0, 0.31f, 0}, true},
        {{0, 1.7f, -1}, true},      // on top of the pusher
        {{0, 1.638f, -1}, false},
        {{0, 1, -0.45f}, true},
        {{0, 1, -0.453f}, false},
        {{0, 5, -3.38f}, false},
        {{0, 5, -3.37f}, true},
        {{kInf, 1, 0}, false},
        {{0, kInf, 0}, false},      // passes every comparison, but is nowhere
        {{0, kNaN, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRestorableCoin({c.position, {}, {}}), c.restored)
            << c.position.x << "," << c.position.y << "," << c.position.z;
    }
}

TEST_F(SaveRestoreTest, CoinsWithNonFiniteRotationOrVelocityAreNotRestored) {
    // This position is accepted on its own, so the refusals below can only come from the rotation
    // or the velocity. One bad component out of three is enough.
    const glm::vec3 onTable{0, 1, 0};
    EXPECT_TRUE(IsRestorableCoin({onTable, {0, 90, 0}, {0, -1, 0}}));
    EXPECT_FALSE(IsRestorableCoin({onTable, {kNaN, 0, 0}, {}}));
    EXPECT_FALSE(IsRestorableCoin({onTable, {}, {0, 0, -kInf}}));
}

TEST_F(SaveRestoreTest, CoinsToRestoreFiltersTheRecordsInOrder) {
    FieldRead read;
    // The middle record is behind the back wall and drops out; the two around it must keep their
    // order.
    read.data.coins = {{{0, 1, 0}, {}, {}}, {{0, 5, -4}, {}, {}}, {{1, 2, 3}, {}, {}}};
    const auto coins = CoinsToRestore(read);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].position, glm::vec3(0, 1, 0));
    EXPECT_EQ(coins[1].position, glm::vec3(1, 2, 3));
}

TEST_F(SaveRestoreTest, CoinsHighBehindTheBackWallAreRemovedOnSave) {
    struct Case { glm::vec3 position; bool removed; };
    // Removal needs both conditions at once. A coin at y 5 stays while z is -3.3, and a coin at z
    // -4 stays while y is 4.26; only past both limits, as at y 4.264 and z -3.38, does it go.
    for (const Case& c : {Case{{0, 5, -4}, true}, Case{{0, 4.264f, -3.38f}, true},
                          Case{{0, 4.26f, -4}, false}, Case{{0, 5, -3.3f}, false}, Case{{0, 1, 0}, false}}) {
        EXPECT_EQ(IsRemovedAfterSave(c.position), c.removed) << c.position.y << "," << c.position.z;
    }
}

TEST_F(SaveRestoreTest, PusherAngleIsRestoredWithinOneStroke) {
    struct Case { float saved; bool has; std::optional<float> restored; };
    // The angle repeats every 2 units, so 3.5 comes back as 3.5 - 2 = 1.5 and -0.5 as -0.5 + 2 =
    // 1.5. Infinity and NaN have no place in the stroke and give no angle at all.
    const Case cases[] = {
        {0.5f, true, 0.5f}, {0, true, 0.0f}, {3.5f, true, 1.5f}, {-0.5f, true, 1.5f},
        {kInf, true, std::nullopt}, {kNaN, true, std::nullopt}, {0.5f, false, std::nullopt},
        {-1e-30f, true, 0.0f},  // found by the fuzzer: -tiny + 2 rounds to 2, past the stroke
    };
    for (const Case& c : cases) {
        FieldRead read;
        read.data.pusherAngle = c.saved;
        // 16 bytes is a field file without coins. With only 11 valid bytes the angle counts as
        // missing, so even a usable 0.5 must not be restored.
        read.validBytes = c.has ? 16 : 11;
        const auto restored = PusherAngleToRestore(read);
        ASSERT_EQ(restored.has_value(), c.restored.has_value()) << c.saved;
        if (restored) {
            EXPECT_FLOAT_EQ(*restored, *c.restored) << c.saved;
            // The upper end is exclusive: a result of exactly 2 is the same point as 0 and has to
            // be given as 0.
            EXPECT_TRUE(*restored >= 0.0f && *restored < 2.0f) << c.saved;
            // Wrapping may change the number but not the phase: sin(pi * a) has period 2, so 3.5
            // and 1.5 both give -1.
            EXPECT_NEAR(std::sin(3.14159265f * *restored), std::sin(3.14159265f * c.saved), 1e-5f) << c.saved;
        }
    }
}

TEST_F(SaveRestoreTest, CardIsRestoredOnlyWhenCompleteAndAPermutation) {
    MainData data;
    // The magnitudes have to be 0 to 8, once each, in any cell; the sign is separate information
    // and survives the restore. The dividends 9 and -1 are out of range on purpose: they cost only
    // their own cell its dividend, not the whole card.
    data.cells = {{{0, 1}, {1, 0}, {-2, 2}, {3, 0}, {4, 0}, {-5, 3}, {6, 0}, {7, 9}, {8, -1}}};
    const auto card = CardToRestore(FullRead(data));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->numbers, (std::array<int32_t, 9>{0, 1, -2, 3, 4, -5, 6, 7, 8}));
    EXPECT_EQ(card->dividends[0], 1);
    EXPECT_EQ(card->dividends[5], 3);
    EXPECT_FALSE(card->dividends[7].has_value());  // 9 is no dividend: cell keeps its own
    EXPECT_FALSE(card->dividends[8].has_value());

    struct Case { const char* what; int cell; int32_t number; };
    // Each row breaks one cell of the good card above. A 2 in cell 1 collides with the -2 in cell
    // 2, and a -3 there collides with the 3 in cell 3, so duplicates are judged without the sign.
    // The lowest int has no positive counterpart in 32 bits, so a check that simply negates it
    // would overflow.
    const Case broken[] = {
        {"duplicate number", 1, 2},
        {"duplicate by magnitude", 1, -3},
        {"number beyond 8", 4, 9},
        {"lowest int", 4, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : broken) {
        MainData bad = data;
        bad.cells[static_cast<size_t>(c.cell)].number = c.number;
        EXPECT_FALSE(CardToRestore(FullRead(bad)).has_value()) << c.what;
    }
    // The card is all or nothing: one byte short of the last cell refuses it. Once the cells are
    // whole it is restored, even though the read carries an error and the later fields are
    // missing.
    EXPECT_FALSE(CardToRestore(CutRead(data, main_layout::kCells.end() - 1)).has_value());
    EXPECT_TRUE(CardToRestore(CutRead(data, main_layout::kCells.end())).has_value());
}

TEST_F(SaveRestoreTest, MainDataRestoresTheSavedState) {
    state.wallet.Set(5, BalanceReason::Grant);
    state.globals.SetWin(0, 7);
    state.globals.goalBonus = 3;
    state.globals.bgmVolume = 0.5f;
    state.globals.seVolume = 0.25f;
    state.globals.forceSeven = true;
    state.bingoChance.continueChancePocket = {8, 12, 14, 14, 8, 14, 14, 14};
    // The empty cells do no harm here, since applying MainData does not involve the card;
    // CardToRestore handles that separately.
    const MainData saved = CaptureMainData(state, {});

    state = GameState{};
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.wallet.Balance(), 5);
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{7, 0, 0, 0, 0}));
    EXPECT_EQ(state.globals.goalBonus, 3);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(state.globals.seVolume, 0.25f);
    EXPECT_TRUE(state.globals.forceSeven);
    EXPECT_EQ(state.bingoChance.continueChancePocket, (Wheel{8, 12, 14, 14, 8, 14, 14, 14}));
    EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_NORMAL);
    EXPECT_EQ(state.globals.GetLottary(), LotteryKind::NONE);
}

TEST_F(SaveRestoreTest, SpecialModeComesBackWithOneBingoChanceOnlyOnTheFirstLoad) {
    state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    const MainData saved = CaptureMainData(state, {});
    EXPECT_EQ(saved.slotMode, 2);

    state = GameState{};
    // The flag matters: on the first load special mode also queues one BINGO_CHANCE to go with it.
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_SPECIAL);
    EXPECT_EQ(state.globals.GetLottaryAll(), Globals::LotteryQueue{LotteryKind::BINGO_CHANCE});
    // Scene changes load again in the same process; the queue already carries the mode.
    ApplyMainData(state, FullRead(saved), LoadPass{false});
    // Queuing on every load would add another chance with each scene change, and the size would be
    // 2 here.
    EXPECT_EQ(state.globals.GetLottaryAll().size(), 1u);
}

TEST_F(SaveRestoreTest, FeverAndSpecialDuringALotteryComeBackAsNormalMode) {
    for (auto [mode, canWin] : {std::pair{Globals::SLOT_MODE_FEVER, true}, std::pair{Globals::SLOT_MODE_SPECIAL, false}}) {
        state = GameState{};
        state.globals.setSlotMode(mode);
        state.globals.canWinCoin = canWin;
        // The mode is already dropped at capture, so `saved` holds 0 for both pairs.
        const MainData saved = CaptureMainData(state, {});
        state = GameState{};
        state.globals.setSlotMode(Globals::SLOT_MODE_FEVER);  // whatever ran before the load
        ApplyMainData(state, FullRead(saved), LoadPass{true});
        EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_NORMAL) << mode;
        EXPECT_EQ(state.globals.GetLottary(), LotteryKind::NONE) << mode;
    }
}

TEST_F(SaveRestoreTest, FileCutAfterTheVolumesKeepsThePreviousLoyalMode) {
    MainData saved;
    saved.coin = 77;
    saved.win = {1, 2, 3, 4, 5};
    saved.goalBonus = 6;
    saved.continueChancePocket = {12, 12, 15, 15, 8, 15, 12, 15};
    saved.slotMode = 2;
    saved.bgmVolume = 0.75f;
    saved.seVolume = 0.125f;
    saved.forceSeven = false;
    state.globals.forceSeven = true;
    // The valid part ends right after seVolume and forceSeven lies beyond it. The saved false must
    // therefore not replace the true set above, while everything before the cut applies despite
    // the error.
    ApplyMainData(state, CutRead(saved, main_layout::kSeVolume.end()), LoadPass{true});
    EXPECT_EQ(state.wallet.Balance(), 77);
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(state.globals.goalBonus, 6);
    EXPECT_EQ(state.bingoChance.continueChancePocket, saved.continueChancePocket);
    EXPECT_EQ(state.globals.slotMode(), 2);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 0.75f);
    EXPECT_FLOAT_EQ(state.globals.seVolume, 0.125f);
    EXPECT_TRUE(state.globals.forceSeven);
}

TEST_F(SaveRestoreTest, FileCutInsideTheWinCountersAppliesTheCountersBeforeTheCut) {
    MainData saved;
    saved.coin = 9;
    saved.win = {1, 2, 3, 4, 5};
    state.globals.win = {10, 20, 30, 40, 50};
    // The cut falls three bytes into the fourth counter. A partly read counter is as good as
    // missing, so 40 and 50 stay from memory while 1, 2 and 3 replace the first three.
    ApplyMainData(state, CutRead(saved, main_layout::Win(2).end() + 3), LoadPass{true});
    EXPECT_EQ(state.wallet.Balance(), 9);
    EXPECT_EQ(state.globals.win, (std::array<int32_t, 5>{1, 2, 3, 40, 50}));
}

TEST_F(SaveRestoreTest, ValuesTheGameCannotUseAreNotApplied) {
    // Unusable values are not all treated alike. A negative bonus becomes 0 and a volume of 3 is
    // clamped to 1, but the unknown mode 7 and the NaN volume leave the current value alone. The
    // wheel is taken or left as a whole, so no pocket of the bad one gets through.
    MainData saved;
    saved.goalBonus = -4;
    saved.continueChancePocket = {8, 13, 13, 13, 8, 13, 13, 99};
    saved.slotMode = 7;
    saved.bgmVolume = kNaN;
    saved.seVolume = 3.0f;
    state.globals.goalBonus = 5;
    state.globals.setSlotMode(Globals::SLOT_MODE_FEVER);
    state.globals.bgmVolume = 0.4f;
    state.bingoChance.continueChancePocket = {8, 12, 14, 14, 8, 14, 14, 14};
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.globals.goalBonus, 0);
    EXPECT_EQ(state.bingoChance.continueChancePocket, (Wheel{8, 12, 14, 14, 8, 14, 14, 14}));
    EXPECT_EQ(state.globals.slotMode(), Globals::SLOT_MODE_FEVER);
    EXPECT_FLOAT_EQ(state.globals.bgmVolume, 0.4f);
    EXPECT_FLOAT_EQ(state.globals.seVolume, 1.0f);  // clamped into 0..1
}

TEST_F(SaveRestoreTest, GoalBonusOfEightOrMoreIsLeftForTheGoalBonusToClamp) {
    MainData saved;
    // Loading raises a negative bonus to 0 but passes 9 through unchanged, so code that reads
    // goalBonus must cope with values above 7.
    saved.goalBonus = 9;
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.globals.goalBonus, 9);
}

TEST_F(SaveRestoreTest, SavedFieldBallCountAndGodHandsAreIgnored) {
    MainData saved;
    saved.fieldBall = 12;
    saved.godHands = false;
    // 3 differs from the saved 12, so the check below shows which of the two was kept. For
    // godHands the saved false is set against the true that the state starts with.
    state.globals.setFieldBall(3);
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.globals.fieldBall(), 3);
    EXPECT_TRUE(state.globals.godHands);
}

TEST_F(SaveRestoreTest, MainDataCoinGoesThroughTheCap) {
    MainData saved;
    saved.coin = std::numeric_limits<int32_t>::max();
    ApplyMainData(state, FullRead(saved), LoadPass{true});
    EXPECT_EQ(state.wallet.Balance(), Wallet::MAX_COIN);
}

TEST_F(SaveRestoreTest, SubDataRestoresBalanceAndUnlockFlags) {
    state.wallet.Set(1234, BalanceReason::Grant);
    state.globals.isUnlockGame[3] = true;
    state.globals.isUnlockGame[199] = true;
    const SubData saved = CaptureSubData(state);
    state = GameState{};
    SubRead read;
    read.data = saved;
    read.validBytes = sub_layout::kFileSize;
    ApplySubData(state, read);
    EXPECT_EQ(state.wallet.Balance(), 1234);
    EXPECT_EQ(state.globals.isUnlockGame, saved.isUnlockGame);

    state = GameState{};
    // The balance comes before the flags in the file, so it still applies, while flag 3 keeps the
    // false of the new state.
    read.validBytes = sub_layout::UnlockFlag(3).offset;  // cut just before flag 3
    read.error = "cut";
    ApplySubData(state, read);
    EXPECT_EQ(state.wallet.Balance(), 1234);
    EXPECT_FALSE(state.globals.isUnlockGame[3]);
}

TEST_F(SaveRestoreTest, BeginLoadOwesStarterCoinsOncePerProcess) {
    LoadPass first = BeginLoad(state);
    EXPECT_TRUE(first.firstOfProcess);
    EXPECT_EQ(state.globals.GetWin(0), STARTER_WIN);
    EXPECT_EQ(state.globals.ballBuf(), 1);

    // Emptying the buffer shows that BeginLoad sets the one ball on each load, whereas the starter
    // coins are owed only on the first and must not double.
    state.globals.setBallBuf(0);
    LoadPass second = BeginLoad(state);  // the next scene, same process, no MainData.dat yet
    EXPECT_FALSE(second.firstOfProcess);
    EXPECT_EQ(state.globals.GetWin(0), STARTER_WIN);
    EXPECT_EQ(state.globals.ballBuf(), 1);
}

TEST_F(SaveRestoreTest, BeginLoadReleasesALotteryLeftRunningByTheLastScene) {
    // Left false, this would also affect the next save: SavedSlotMode would write special mode as
    // 0.
    state.globals.canWinCoin = false;
    BeginLoad(state);
    EXPECT_TRUE(state.globals.canWinCoin);
}

TEST_F(SaveRestoreTest, ErrorLineStartsWithTheSaveErrorPrefix) {
    EXPECT_EQ(SaveErrorLine("MainData.dat: short"), "SaveData Error!:MainData.dat: short");
}

}  // namespace
}  // namespace game::save
