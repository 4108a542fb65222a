#pragma once
// The player's coin balance and every rule that changes it, in one place: the cap, what each kind
// of change may do, and the free refills that bring an empty balance back to a playable one. No
// other code writes the balance; each change names its reason, so a reader of the game (or of a
// trace) can tell a refill from a win from a load.
//
//   GameState& state = Ctx(*this).state;
//   if (state.wallet.Spend(cost, BalanceReason::Unlock)) ...
//   state.wallet.Refill(EmptyBalance::SmartBallTable);
//
// Each change that play makes is recorded as an event: the callers' own events carry the new balance
// (coin.credited, coin.dropped, sm.launch, sm.credit, sm.credit_on_leaving, title.unlock), and
// the wallet records the one kind that had none, the refill ("coin.refilled"). A load's restore
// and a run's grant are not play; the save events and the run's own report tell them.
//
// The balance is part of the run's state (GameState) and is copied and reset with it. The event
// log it tells its refills to belongs to the place the wallet lives in, not to the value: copying
// or resetting a state (`state = GameState{}`) keeps the log the destination was attached to.
#include <cstdint>

namespace game {

class EventLog;

// Why the balance changed.
enum class BalanceReason : uint8_t {
    WinPocket,       // a coin body reached the pusher's win pocket: +1
    Drop,            // a coin dropped onto the pusher table: -1
    Refill,          // an empty balance refilled (which rule: EmptyBalance)
    SmartBallStake,  // a smart ball launched: -bet
    SmartBallCredit, // a won smart ball credited: +bet
    WonBallsOnLeaving,  // won smart balls credited at once as the table is left or the game quits
    Unlock,          // a title entry bought
    Restore,         // a save file's balance put back by a load
    Grant,           // a balance set by a run or a study before play (never by play itself)
};

const char* ReasonName(BalanceReason why);

// Where an empty balance (0 coins or less) is found, and so how much the free refill gives. The
// title has no rule of its own: an unlock it cannot afford is refused, and its autosave refills.
enum class EmptyBalance : uint8_t {
    PusherDrop,      // the pusher's drop area is held with nothing to drop: the pass refills instead
    Autosave,        // every scene's autosave, before it writes
    NewPlayer,       // the first screen of a player with no saves, before the first autosave
    SmartBallTable,  // a smart ball table once its saves are read (its stake is bigger)
};

const char* RuleName(EmptyBalance where);

class Wallet {
public:
    static constexpr int32_t MAX_COIN = 999'999'999;
    static constexpr int32_t PUSHER_REFILL = 100;       // the pusher's drop, the autosave, a new player
    static constexpr int32_t SMART_BALL_REFILL = 500;   // five launches at the highest stake

    // What an empty balance found at `where` becomes.
    static constexpr int32_t RefillAmount(EmptyBalance where) {
        return where == EmptyBalance::SmartBallTable ? SMART_BALL_REFILL : PUSHER_REFILL;
    }

    Wallet() = default;
    // The balance is the value; the log stays with the place (see the top of the file).
    Wallet(const Wallet& o) : balance_(o.balance_) {}
    Wallet& operator=(const Wallet& o) {
        balance_ = o.balance_;
        return *this;
    }

    int32_t Balance() const { return balance_; }
    bool IsEmpty() const { return balance_ <= 0; }

    // A reason that does not fit the change (a credit "for" a drop) is a wiring fault and throws
    // std::logic_error, as a component without its context does.
    //
    // Adds `coins` (0 or more), capped at MAX_COIN; a sum beyond the int32 range is capped too.
    void Credit(int64_t coins, BalanceReason why);
    // Takes `cost` if the balance holds it; otherwise leaves the balance and returns false. There
    // is no credit: a stake, a drop or an unlock the balance cannot pay does not happen.
    bool Spend(int32_t cost, BalanceReason why);
    // An empty balance becomes RefillAmount(where); true when it did (and the refill is recorded as
    // "coin.refilled" with the rule's name and the new balance).
    bool Refill(EmptyBalance where);
    // Sets the balance outright, capped at MAX_COIN with no lower bound: a load putting a saved
    // balance back (which the loader has checked), or a run granting a starting one.
    void Set(int32_t balance, BalanceReason why);

    // Where refills are told; null: nowhere.
    void AttachEvents(EventLog* events) { events_ = events; }

private:
    static int32_t Capped(int64_t balance) { return balance > MAX_COIN ? MAX_COIN : static_cast<int32_t>(balance); }

    int32_t balance_ = 0;
    EventLog* events_ = nullptr;
};

}  // namespace game
