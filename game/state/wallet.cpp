/*
 * Changes the balance through four operations, three of which take a reason and check it against
 * the kind of change before touching anything. A mismatch throws with the balance as it was. The
 * refill takes a place instead of a reason, and is the one change recorded here.
 */
#include "game/state/wallet.hpp"

#include <stdexcept>
#include <string>

#include "game/state/event_log.hpp"

namespace game {

namespace {

bool IsCredit(BalanceReason why) {
    return why == BalanceReason::WinPocket || why == BalanceReason::SmartBallCredit ||
           why == BalanceReason::WonBallsOnLeaving;
}

bool IsSpend(BalanceReason why) {
    return why == BalanceReason::Drop || why == BalanceReason::SmartBallStake || why == BalanceReason::Unlock;
}

// Refill is in none of these three groups, so passing it to Credit, Spend or Set throws.
bool IsSet(BalanceReason why) { return why == BalanceReason::Restore || why == BalanceReason::Grant; }

void Expect(bool fits, const char* change, BalanceReason why) {
    if (!fits) throw std::logic_error(std::string("Wallet: ") + change + " for reason " + ReasonName(why));
}

}  // namespace

const char* ReasonName(BalanceReason why) {
    switch (why) {
        case BalanceReason::WinPocket: return "win_pocket";
        case BalanceReason::Drop: return "drop";
        case BalanceReason::Refill: return "refill";
        case BalanceReason::SmartBallStake: return "smartball_stake";
        case BalanceReason::SmartBallCredit: return "smartball_credit";
        case BalanceReason::WonBallsOnLeaving: return "won_balls_on_leaving";
        case BalanceReason::Unlock: return "unlock";
        case BalanceReason::Restore: return "restore";
        case BalanceReason::Grant: return "grant";
    }
    // Reached only by a value outside the enumerators, as each has its case above.
    return "unknown";
}

const char* RuleName(EmptyBalance where) {
    switch (where) {
        case EmptyBalance::PusherDrop: return "drop";
        case EmptyBalance::Autosave: return "autosave";
        case EmptyBalance::NewPlayer: return "new_player";
        case EmptyBalance::SmartBallTable: return "smartball";
    }
    return "unknown";
}

void Wallet::Credit(int64_t coins, BalanceReason why) {
    Expect(IsCredit(why) && coins >= 0, "a credit", why);
    // Summed in 64 bits so the cap sees the true total: 999,999,990 plus 50 becomes 999,999,999.
    balance_ = Capped(static_cast<int64_t>(balance_) + coins);
}

bool Wallet::Spend(int32_t cost, BalanceReason why) {
    Expect(IsSpend(why) && cost >= 0, "a spend", why);
    // A cost equal to the balance is paid, leaving 0, which the next Refill counts as empty.
    if (balance_ < cost) return false;
    balance_ -= cost;
    return true;
}

bool Wallet::Refill(EmptyBalance where) {
    if (!IsEmpty()) return false;
    // Replaces the balance rather than adding to it: -5 becomes 100 at an autosave, not 95.
    balance_ = RefillAmount(where);
    if (events_) events_->Record("coin.refilled").Str("where", RuleName(where)).Int("balance", balance_);
    return true;
}

void Wallet::Set(int32_t balance, BalanceReason why) {
    Expect(IsSet(why), "a set", why);
    balance_ = Capped(balance);
}

}  // namespace game
