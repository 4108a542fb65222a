#include "game/state/save_restore.hpp"

#include <cmath>
#include <utility>

#include "game/state/bingo_chance_state.hpp"
#include "game/state/game_state.hpp"
#include "game/state/saved_coin_box.hpp"

namespace game::save {
namespace {

constexpr int32_t kDividendMax = 4;  // BINGO_DIVIDEND::WIN80

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Reject(Rejections* rejected, std::string description) {
    if (rejected) rejected->push_back(std::move(description));
}

std::optional<float> VolumeToRestore(const MainRead& read, LayoutSpan span, float value, const char* name,
                                     Rejections* rejected) {
    if (!read.Has(span)) return std::nullopt;
    if (!std::isfinite(value)) {
        Reject(rejected, std::string(name) + " is not a number; kept the current volume");
        return std::nullopt;
    }
    if (value < 0.0f || value > 1.0f) Reject(rejected, std::string(name) + " out of 0..1; clamped");
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The balance as stored, unless it cannot be one: a negative balance is what random bytes look
// like half the time, and loading it would silently put the player deep in debt.
bool BalanceToRestore(int32_t coin, const char* where, Rejections* rejected) {
    if (coin >= 0) return true;
    Reject(rejected, std::string(where) + " balance " + std::to_string(coin) + " is negative; kept " +
                         "the current balance");
    return false;
}

}  // namespace

std::string SaveErrorLine(std::string_view description) {
    std::string line = SAVE_ERROR_PREFIX;
    line += description;
    return line;
}

int32_t SavedSlotMode(int32_t slotMode, bool canWinCoin) {
    if (slotMode == Globals::SLOT_MODE_FEVER) return Globals::SLOT_MODE_NORMAL;
    if (slotMode == Globals::SLOT_MODE_SPECIAL) {
        return canWinCoin ? Globals::SLOT_MODE_SPECIAL : Globals::SLOT_MODE_NORMAL;
    }
    return slotMode;
}

bool IsRemovedAfterSave(const glm::vec3& position) {
    return position.z <= table::RESTORE_BACK_Z && position.y >= table::SAVE_REMOVE_Y;
}

MainData CaptureMainData(const GameState& state, const std::array<BingoCellData, BINGO_CELL_COUNT>& cells) {
    MainData d;
    d.coin = state.wallet.Balance();
    d.win = state.globals.win;
    d.cells = cells;
    d.goalBonus = state.globals.goalBonus;
    d.fieldBall = state.globals.fieldBall();
    d.continueChancePocket = state.bingoChance.continueChancePocket;
    d.slotMode = SavedSlotMode(state.globals.slotMode(), state.globals.canWinCoin);
    d.bgmVolume = state.globals.bgmVolume;
    d.seVolume = state.globals.seVolume;
    d.forceSeven = state.globals.forceSeven;
    d.godHands = state.globals.godHands;
    return d;
}

SubData CaptureSubData(const GameState& state) {
    SubData d;
    d.coin = state.wallet.Balance();
    d.isUnlockGame = state.globals.isUnlockGame;
    return d;
}

int32_t CreditWonBalls(GameState& state) {
    const int32_t balls = state.smartBall.winBuf;
    if (balls <= 0) return 0;
    state.smartBall.winBuf = 0;
    // The wallet caps the sum at the balance's top (the sum alone could overflow an int32).
    state.wallet.Credit(static_cast<int64_t>(balls) * state.globals.bet, BalanceReason::WonBallsOnLeaving);
    return balls;
}

LoadPass BeginLoad(GameState& state) {
    LoadPass pass;
    SaveHistory& history = state.saves;
    pass.firstOfProcess = !history.anyLoadDone;
    history.anyLoadDone = true;
    // Replaced by the saved value when MainData.dat holds one, so only a first start keeps it.
    if (pass.firstOfProcess) state.globals.AddWin(Globals::COIN_1_SILVER, STARTER_WIN);
    state.globals.setBallBuf(1);
    state.globals.canWinCoin = true;
    return pass;
}

bool IsDamagedCoin(const SavedCoin& coin) {
    if (!IsFinite(coin.position) || !IsFinite(coin.eulerDegrees) || !IsFinite(coin.velocity)) return true;
    const glm::vec3& p = coin.position;
    using namespace table;
    const bool inMachine = p.x >= -RESTORE_MAX_ABS_X && p.x <= RESTORE_MAX_ABS_X && p.y <= RESTORE_MAX_Y &&
                           p.z <= RESTORE_MAX_Z;
    const glm::vec3& v = coin.velocity;
    const bool playableSpeed = v.x * v.x + v.y * v.y + v.z * v.z <= RESTORE_MAX_SPEED * RESTORE_MAX_SPEED;
    return !inMachine || !playableSpeed;
}

bool IsRestorableCoin(const SavedCoin& coin) {
    if (IsDamagedCoin(coin)) return false;
    const glm::vec3& p = coin.position;
    using namespace table;
    return p.y > RESTORE_MIN_Y && p.z > RESTORE_BACK_Z && (p.y > DECK_REST_Y || p.z > DECK_REACH_Z);
}

std::vector<SavedCoin> CoinsToRestore(const FieldRead& read, Rejections* rejected) {
    std::vector<SavedCoin> coins;
    const size_t present = read.data.coins.size();
    coins.reserve(present < MAX_RESTORED_COINS ? present : MAX_RESTORED_COINS);
    size_t damaged = 0;
    size_t beyondCap = 0;
    for (const SavedCoin& coin : read.data.coins) {
        if (IsDamagedCoin(coin)) {
            ++damaged;
        } else if (IsRestorableCoin(coin)) {
            if (coins.size() < MAX_RESTORED_COINS)
                coins.push_back(coin);
            else
                ++beyondCap;
        }
    }
    if (damaged > 0)
        Reject(rejected, std::to_string(damaged) + " coin records not finite, outside the machine or faster " +
                             "than play; skipped");
    if (beyondCap > 0)
        Reject(rejected, std::to_string(beyondCap) + " coins beyond the " + std::to_string(MAX_RESTORED_COINS) +
                             " a table can hold; skipped");
    return coins;
}

std::optional<float> PusherAngleToRestore(const FieldRead& read, Rejections* rejected) {
    const float angle = read.data.pusherAngle;
    if (!read.Has(field_layout::kPusherAngle)) return std::nullopt;
    if (!std::isfinite(angle)) {
        Reject(rejected, "pusher phase is not a number; kept the current one");
        return std::nullopt;
    }
    // The stroke is sin(pi * angle): period 2. Without the reduction a long-lived save grows
    // until adding one step no longer changes the float and the pusher stops.
    float phase = std::fmod(angle, 2.0f);
    if (phase < 0.0f) phase += 2.0f;
    // A tiny negative phase plus 2 rounds to 2 itself, one past the stroke.
    if (phase >= 2.0f) phase = 0.0f;
    return phase;
}

std::optional<CardRestore> CardToRestore(const MainRead& read, Rejections* rejected) {
    if (!read.Has(main_layout::kCells)) return std::nullopt;
    // Nine empty cells are what a save made without a card on the table holds: no card, no damage.
    bool blank = true;
    for (const BingoCellData& cell : read.data.cells) blank = blank && cell.number == 0 && cell.dividend == 0;
    if (blank) return std::nullopt;
    CardRestore card;
    std::array<bool, BINGO_CELL_COUNT> seen{};
    int strangeDividends = 0;
    for (int i = 0; i < BINGO_CELL_COUNT; ++i) {
        const BingoCellData& cell = read.data.cells[static_cast<size_t>(i)];
        const bool inRange = cell.number >= -8 && cell.number <= 8;
        const size_t magnitude = inRange ? static_cast<size_t>(cell.number < 0 ? -cell.number : cell.number) : 0;
        if (!inRange || seen[magnitude]) {
            Reject(rejected, "bingo card does not hold the numbers 0 to 8 once each; dealt a fresh card");
            return std::nullopt;
        }
        seen[magnitude] = true;
        card.numbers[static_cast<size_t>(i)] = cell.number;
        if (cell.dividend >= 0 && cell.dividend <= kDividendMax) {
            card.dividends[static_cast<size_t>(i)] = cell.dividend;
        } else {
            ++strangeDividends;
        }
    }
    if (strangeDividends > 0)
        Reject(rejected, std::to_string(strangeDividends) + " bingo dividends out of 0..4; kept the dealt ones");
    return card;
}

void ApplyMainData(GameState& state, const MainRead& read, const LoadPass& pass, Rejections* rejected) {
    const MainData& d = read.data;
    if (read.Has(main_layout::kCoin) && BalanceToRestore(d.coin, "MainData.dat", rejected))
        state.wallet.Set(d.coin, BalanceReason::Restore);
    int negativeWins = 0;
    for (int i = 0; i < WIN_COUNT; ++i) {
        if (!read.Has(main_layout::Win(i))) break;
        const int32_t owed = d.win[static_cast<size_t>(i)];
        if (owed > MAX_RESTORED_OWED) {
            Reject(rejected, "owed coins " + std::to_string(owed) + " in counter " + std::to_string(i) +
                                 " beyond what play can owe; kept " + std::to_string(state.globals.GetWin(i)));
            continue;
        }
        if (owed < 0) ++negativeWins;
        state.globals.SetWin(i, owed < 0 ? 0 : owed);
    }
    if (negativeWins > 0) Reject(rejected, std::to_string(negativeWins) + " negative owed-coin counters; set to 0");
    // A count of 8 or more is harmless (the goal bonus clamps it before the next lamp); a negative
    // one would address a lamp before the first.
    if (read.Has(main_layout::kGoalBonus)) {
        if (d.goalBonus < 0) Reject(rejected, "negative goal bonus; set to 0");
        state.globals.goalBonus = d.goalBonus < 0 ? 0 : d.goalBonus;
    }
    // The wheel's prize pockets step up together, so half an old wheel and half a saved one
    // would not be a wheel the game can produce: all eight or none.
    if (read.Has(main_layout::kWheel)) {
        if (BingoChanceState::IsValidWheel(d.continueChancePocket))
            state.bingoChance.continueChancePocket = d.continueChancePocket;
        else
            Reject(rejected, "bingo chance wheel is not one the game makes; kept the current wheel");
    }
    if (read.Has(main_layout::kSlotMode)) {
        if (d.slotMode >= Globals::SLOT_MODE_NORMAL && d.slotMode <= Globals::SLOT_MODE_SPECIAL) {
            state.globals.setSlotMode(d.slotMode);
            // The queue is not saved; a restored special mode needs a lottery to carry it on.
            if (d.slotMode == Globals::SLOT_MODE_SPECIAL && pass.firstOfProcess) {
                state.globals.AddLottary(LotteryKind::BINGO_CHANCE);
            }
        } else {
            Reject(rejected, "slot mode " + std::to_string(d.slotMode) + " is not a mode; kept the current one");
        }
    }
    if (auto v = VolumeToRestore(read, main_layout::kBgmVolume, d.bgmVolume, "music volume", rejected))
        state.globals.bgmVolume = *v;
    if (auto v = VolumeToRestore(read, main_layout::kSeVolume, d.seVolume, "sound volume", rejected))
        state.globals.seVolume = *v;
    if (read.Has(main_layout::kForceSeven)) state.globals.forceSeven = d.forceSeven;
    // godHands is saved for the layout's sake only: the feature is on for every player.
}

void ApplySubData(GameState& state, const SubRead& read, Rejections* rejected) {
    if (read.Has(sub_layout::kCoin) && BalanceToRestore(read.data.coin, "SubData.dat", rejected))
        state.wallet.Set(read.data.coin, BalanceReason::Restore);
    for (int i = 0; i < UNLOCK_FLAG_COUNT; ++i) {
        if (!read.Has(sub_layout::UnlockFlag(i))) break;
        state.globals.isUnlockGame[static_cast<size_t>(i)] = read.data.isUnlockGame[static_cast<size_t>(i)];
    }
}

}  // namespace game::save
