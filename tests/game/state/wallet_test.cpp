// The wallet's rules, as a table: the cap, what each change may do from each balance, the refills
// of each place an empty balance is found, and the reasons that do not fit a change.
#include "game/state/wallet.hpp"

#include <cctype>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/event_log.hpp"
#include "game/state/game_state.hpp"

namespace game {
namespace {

constexpr int32_t kMax = Wallet::MAX_COIN;
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

struct Case {
    const char* name;
    int32_t before;
    enum Op { Credit, Spend, Refill, Set } op;
    int64_t amount;                        // the credit, the cost or the balance set
    BalanceReason why = BalanceReason::WinPocket;
    EmptyBalance where = EmptyBalance::PusherDrop;
    int32_t after;
    bool done = true;                      // Spend and Refill: whether the change happened
};

const Case kCases[] = {
    // The cap, and no lower bound on what a load or a run may set.
    {"a set above the cap stores the cap", 0, Case::Set, kMax + 1, BalanceReason::Restore, {}, kMax},
    {"a set at the cap stores it", 0, Case::Set, kMax, BalanceReason::Restore, {}, kMax},
    {"the largest int32 stores the cap", 0, Case::Set, kIntMax, BalanceReason::Grant, {}, kMax},
    {"a negative set is stored", 10, Case::Set, -5, BalanceReason::Grant, {}, -5},
    {"the smallest int32 is stored", 10, Case::Set, kIntMin, BalanceReason::Grant, {}, kIntMin},
    // Credits: the win pocket's coin, a smart ball credit, won balls credited on leaving.
    {"the win pocket adds one", 41, Case::Credit, 1, BalanceReason::WinPocket, {}, 42},
    {"a credit onto an empty balance", 0, Case::Credit, 1, BalanceReason::WinPocket, {}, 1},
    {"a credit at the cap stays at the cap", kMax, Case::Credit, 1, BalanceReason::WinPocket, {}, kMax},
    {"a credit crossing the cap stops at it", kMax - 3, Case::Credit, 10, BalanceReason::SmartBallCredit, {}, kMax},
    {"a credit beyond the int32 range is capped, not wrapped", kMax, Case::Credit, int64_t{kIntMax} * 10,
     BalanceReason::WonBallsOnLeaving, {}, kMax},
    {"a credit of nothing", 7, Case::Credit, 0, BalanceReason::WonBallsOnLeaving, {}, 7},
    // Spends: all or nothing.
    {"a drop takes one", 10, Case::Spend, 1, BalanceReason::Drop, {}, 9},
    {"the last coin drops", 1, Case::Spend, 1, BalanceReason::Drop, {}, 0},
    {"no drop from an empty balance", 0, Case::Spend, 1, BalanceReason::Drop, {}, 0, false},
    {"a stake equal to the balance", 5, Case::Spend, 5, BalanceReason::SmartBallStake, {}, 0},
    {"no stake beyond the balance", 4, Case::Spend, 5, BalanceReason::SmartBallStake, {}, 4, false},
    {"an unlock one coin short is refused", 499, Case::Spend, 500, BalanceReason::Unlock, {}, 499, false},
    {"an unlock at its price", 500, Case::Spend, 500, BalanceReason::Unlock, {}, 0},
    {"nothing is spent from a negative balance", -3, Case::Spend, 1, BalanceReason::Drop, {}, -3, false},
    // Refills: only an empty balance, by where it is found.
    {"the pusher's drop refills 0 to 100", 0, Case::Refill, 0, {}, EmptyBalance::PusherDrop, 100},
    {"the autosave refills a negative balance", -7, Case::Refill, 0, {}, EmptyBalance::Autosave, 100},
    {"a new player gets 100", 0, Case::Refill, 0, {}, EmptyBalance::NewPlayer, 100},
    {"a smart ball table refills 0 to 500", 0, Case::Refill, 0, {}, EmptyBalance::SmartBallTable, 500},
    {"one coin is not empty", 1, Case::Refill, 0, {}, EmptyBalance::Autosave, 1, false},
    {"a smart ball table leaves a balance below its refill", 3, Case::Refill, 0, {}, EmptyBalance::SmartBallTable, 3,
     false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WalletRules : public ::testing::TestWithParam<Case> {};

TEST_P(WalletRules, ChangeTheBalanceAsTheTableSays) {
    const Case& c = GetParam();
    Wallet w;
    w.Set(c.before, BalanceReason::Grant);
    bool done = true;
    switch (c.op) {
        case Case::Credit: w.Credit(c.amount, c.why); break;
        case Case::Spend: done = w.Spend(static_cast<int32_t>(c.amount), c.why); break;
        case Case::Refill: done = w.Refill(c.where); break;
        case Case::Set: w.Set(static_cast<int32_t>(c.amount), c.why); break;
    }
    EXPECT_EQ(w.Balance(), c.after);
    EXPECT_EQ(done, c.done);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Table, WalletRules, ::testing::ValuesIn(kCases), CaseName);

TEST(Wallet, AReasonThatDoesNotFitTheChangeIsAWiringFault) {
    Wallet w;
    w.Set(10, BalanceReason::Grant);
    EXPECT_THROW(w.Credit(1, BalanceReason::Drop), std::logic_error);
    EXPECT_THROW(w.Credit(-1, BalanceReason::WinPocket), std::logic_error);
    EXPECT_THROW(w.Spend(1, BalanceReason::WinPocket), std::logic_error);
    EXPECT_THROW(w.Spend(-1, BalanceReason::Drop), std::logic_error);
    EXPECT_THROW(w.Set(5, BalanceReason::Unlock), std::logic_error);
    EXPECT_EQ(w.Balance(), 10);
}

// Refills are recorded; the log stays with the state's place when the state is reset or copied.
TEST(Wallet, RefillsAreRecordedAndTheLogStaysWithThePlace) {
    std::vector<std::string> lines;
    EventLog log;
    log.OpenSink([&lines](const std::string& line) { lines.push_back(line); });
    GameState state;
    state.wallet.AttachEvents(&log);

    EXPECT_TRUE(state.wallet.Refill(EmptyBalance::SmartBallTable));
    EXPECT_FALSE(state.wallet.Refill(EmptyBalance::Autosave));  // 500 is not empty: no event
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"type\":\"coin.refilled\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"where\":\"smartball\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"balance\":500"), std::string::npos) << lines[0];

    state = GameState{};  // a run brought back to a fresh start still tells its log
    EXPECT_EQ(state.wallet.Balance(), 0);
    EXPECT_TRUE(state.wallet.Refill(EmptyBalance::Autosave));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"where\":\"autosave\""), std::string::npos) << lines[1];

    GameState copy = state;  // a copy is a value: it has no log of its own
    copy.wallet.Set(0, BalanceReason::Grant);
    EXPECT_TRUE(copy.wallet.Refill(EmptyBalance::PusherDrop));
    EXPECT_EQ(copy.wallet.Balance(), 100);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(state.wallet.Balance(), 100);
}

}  // namespace
}  // namespace game
