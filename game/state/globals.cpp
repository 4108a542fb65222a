#include "game/state/globals.hpp"

#include <limits>
#include <utility>

namespace game {
namespace {

bool IsCoinType(int32_t type) { return type >= 0 && type < Globals::COIN_TYPE_COUNT; }

int32_t SaturateToInt32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

}  // namespace

// The queue and the locator are built on first use, so a component constructed during static
// initialisation elsewhere can never see them unconstructed.
Globals::LotteryQueue& Globals::LottaryBuf() {
    static LotteryQueue queue;
    return queue;
}

Globals::SeLocator& Globals::Locator() {
    static SeLocator locator;
    return locator;
}

void Globals::SetWin(int32_t type, int32_t value) {
    if (IsCoinType(type)) win[static_cast<size_t>(type)] = value;
}

int32_t Globals::GetWin(int32_t type) {
    return IsCoinType(type) ? win[static_cast<size_t>(type)] : 0;
}

void Globals::AddWin(int32_t type, int32_t value) {
    if (!IsCoinType(type)) return;
    int32_t& entry = win[static_cast<size_t>(type)];
    entry = SaturateToInt32(int64_t{entry} + value);
}

int32_t Globals::GetTotalWin() {
    int64_t total = 0;
    for (int32_t entry : win) total += entry;
    return SaturateToInt32(total);
}

void Globals::AddLottary(LOTTARY lot) {
    LottaryBuf().push_back(lot);
    canLottaryBufUpdate = true;
}

LOTTARY Globals::GetLottary() {
    const LotteryQueue& queue = LottaryBuf();
    return queue.empty() ? LOTTARY::NONE : queue.front();
}

const Globals::LotteryQueue& Globals::GetLottaryAll() { return LottaryBuf(); }

void Globals::DeleteLottary() {
    LotteryQueue& queue = LottaryBuf();
    if (queue.empty()) return;
    queue.pop_front();
    canLottaryBufUpdate = true;
}

void Globals::SetSeLocator(SeLocator locator) { Locator() = std::move(locator); }

void Globals::LoadStatic() {
    const SeLocator& locator = Locator();
    se = locator ? locator() : nullptr;
}

void Globals::ForgetSe(const SE* player) {
    if (se == player) se = nullptr;
}

void Globals::ResetForTests() {
    forceFever = false;
    forceSeven = false;
    godHands = true;
    isUnlockGame.fill(false);
    bgmVolume = 1.0f;
    seVolume = 1.0f;
    canWinCoin = true;
    win.fill(0);
    bet = 1;
    goalBonus = 0;
    canLottaryBufUpdate = false;
    se = nullptr;
    _coin = 0;
    _slotMode = SLOT_MODE_NORMAL;
    _feverTime = 0;
    _ballBuf = 0;
    _fieldBall = 0;
    LottaryBuf().clear();
    Locator() = nullptr;
}

}  // namespace game
