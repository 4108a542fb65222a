/*
 * Bounds-checks the coin counters, saturates their sums, and raises the display's flag whenever
 * the lottery queue changes.
 */
#include "game/state/globals.hpp"

#include <cstddef>
#include <limits>

namespace game {
namespace {

bool IsCoinType(int32_t type) { return type >= 0 && type < Globals::COIN_TYPE_COUNT; }

int32_t SaturateToInt32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

}  // namespace

void Globals::SetWin(int32_t type, int32_t value) {
    if (IsCoinType(type)) win[static_cast<size_t>(type)] = value;
}

int32_t Globals::GetWin(int32_t type) const {
    return IsCoinType(type) ? win[static_cast<size_t>(type)] : 0;
}

void Globals::AddWin(int32_t type, int32_t value) {
    if (!IsCoinType(type)) return;
    int32_t& entry = win[static_cast<size_t>(type)];
    // Widened before adding, because int32 overflow is undefined: 2147483647 + 1 stays at
    // 2147483647.
    entry = SaturateToInt32(int64_t{entry} + value);
}

int32_t Globals::GetTotalWin() const {
    int64_t total = 0;
    // Clamped only after the loop, so a negative entry still offsets a large one, whatever their
    // order.
    for (int32_t entry : win) total += entry;
    return SaturateToInt32(total);
}

void Globals::AddLottary(LotteryKind lot) {
    lottaryBuf_.push_back(lot);
    // A flag, not a count: several changes between two polls merge into one update.
    canLottaryBufUpdate = true;
}

LotteryKind Globals::GetLottary() const { return lottaryBuf_.empty() ? LotteryKind::NONE : lottaryBuf_.front(); }

void Globals::DeleteLottary() {
    if (lottaryBuf_.empty()) return;
    lottaryBuf_.pop_front();
    canLottaryBufUpdate = true;
}

}  // namespace game
