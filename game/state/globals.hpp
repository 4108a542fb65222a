#pragma once
// The state every scene shares: coins owed, slot mode, the lottery queue, unlock flags and volumes.
// The balance is not here: the wallet beside it in GameState owns it, with every rule that changes
// it. One instance lives in the game's state (GameState) for the whole run and survives scene
// changes; only the explicit writes of the game's components change it. A default-constructed
// Globals holds the values of a fresh start.
//
// Plain fields are public and components read and write them directly. The four values that the
// design treats as properties (slotMode, feverTime, ballBuf, fieldBall) are reached through
// accessor pairs, `slotMode()` / `setSlotMode(v)`, so that one of them can take a rule of its own
// later without every caller changing.
#include <array>
#include <cstdint>
#include <deque>

namespace game {

// Kinds of lottery that can wait in the queue.
enum class LotteryKind : int32_t {
    NONE = 0,
    BINGO_CHANCE = 1,
    BIG_JPC = 2,
    SQUARE_JPC = 3,
};

// The kind's name in events: "bingo", "big", "square", or "none".
inline const char* KindName(LotteryKind kind) {
    switch (kind) {
        case LotteryKind::BINGO_CHANCE: return "bingo";
        case LotteryKind::BIG_JPC: return "big";
        case LotteryKind::SQUARE_JPC: return "square";
        case LotteryKind::NONE: break;
    }
    return "none";
}

class Globals {
public:

    using LotteryQueue = std::deque<LotteryKind>;

    // Tags and physics layers.
    static constexpr const char* TAG_COIN = "Coin";
    static constexpr const char* TAG_FIELD_BALL = "Ball";
    static constexpr const char* TAG_LOTTERY_BALL = "LotBall";
    static constexpr const char* TAG_NAIL = "Nail";
    static constexpr const char* LAYER_DEFAULT = "Default";
    static constexpr const char* LAYER_PayoutCoin = "PayoutCoin";

    // Coin types; each is also the index of its counter in `win`.
    static constexpr int32_t COIN_1_SILVER = 0;
    static constexpr int32_t COIN_2_BLUE = 1;
    static constexpr int32_t COIN_3_GREEN = 2;
    static constexpr int32_t COIN_4_RED = 3;
    static constexpr int32_t COIN_5_GOLD = 4;
    static constexpr int COIN_TYPE_COUNT = 5;

    static constexpr int32_t SLOT_MODE_NORMAL = 0;
    static constexpr int32_t SLOT_MODE_FEVER = 1;
    static constexpr int32_t SLOT_MODE_SPECIAL = 2;

    static constexpr int UNLOCK_GAME_COUNT = 200;

    // --- Plain fields -------------------------------------------------------------------------
    bool forceFever = false;  // next normal-mode draw yields the fever result
    bool forceSeven = false;  // loyal mode: next draw outside special mode yields 7
    bool godHands = true;     // tap-to-push on lottery balls; never switched off
    std::array<bool, UNLOCK_GAME_COUNT> isUnlockGame{};
    float bgmVolume = 1.0f;
    float seVolume = 1.0f;
    bool canWinCoin = true;  // false while a lottery machine runs
    std::array<int32_t, COIN_TYPE_COUNT> win{};
    int32_t bet = 1;
    int32_t goalBonus = 0;
    bool canLottaryBufUpdate = false;  // the queue display polls and clears it

    // --- Properties ---------------------------------------------------------------------------
    int32_t slotMode() const { return _slotMode; }
    void setSlotMode(int32_t value) { _slotMode = value; }
    int32_t feverTime() const { return _feverTime; }
    void setFeverTime(int32_t value) { _feverTime = value; }
    int32_t ballBuf() const { return _ballBuf; }
    void setBallBuf(int32_t value) { _ballBuf = value; }
    int32_t fieldBall() const { return _fieldBall; }
    void setFieldBall(int32_t value) { _fieldBall = value; }

    // --- Coins owed ---------------------------------------------------------------------------
    // A coin type outside 0..4 is ignored (reads give 0) rather than touching memory it does not
    // own. Sums saturate at the int32 limits instead of wrapping.
    void SetWin(int32_t type, int32_t value);
    int32_t GetWin(int32_t type) const;
    void AddWin(int32_t type, int32_t value);
    int32_t GetTotalWin() const;

    // --- Lottery queue (oldest first) ---------------------------------------------------------
    void AddLottary(LotteryKind lot);
    LotteryKind GetLottary() const;  // the head, not removed; NONE when empty
    const LotteryQueue& GetLottaryAll() const { return lottaryBuf_; }
    // Removes the head. On an empty queue it does nothing and leaves the update flag alone.
    void DeleteLottary();

private:
    int32_t _slotMode = SLOT_MODE_NORMAL;
    int32_t _feverTime = 0;
    int32_t _ballBuf = 0;
    int32_t _fieldBall = 0;
    LotteryQueue lottaryBuf_;
};

}  // namespace game
