#include "game/state/save_restore.hpp"

#include <cmath>

#include "game/lottery/bingo_chance_state.hpp"
#include "game/scenes/table_layout.hpp"
#include "game/state/game_state.hpp"

namespace game::save {
namespace {

constexpr int32_t kDividendMax = 4;  // BINGO_DIVIDEND::WIN80

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::optional<float> VolumeToRestore(const MainRead& read, LayoutSpan span, float value) {
    if (!read.Has(span) || !std::isfinite(value)) return std::nullopt;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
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
    d.coin = state.globals.coin();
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
    d.coin = state.globals.coin();
    d.isUnlockGame = state.globals.isUnlockGame;
    return d;
}

void RefillEmptyBalance(GameState& state) {
    if (state.globals.coin() <= 0) state.globals.setCoin(REFILL_COIN);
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

bool IsRestorableCoin(const SavedCoin& coin) {
    if (!IsFinite(coin.position) || !IsFinite(coin.eulerDegrees) || !IsFinite(coin.velocity)) {
        return false;
    }
    const glm::vec3& p = coin.position;
    using namespace table;
    return p.y > RESTORE_MIN_Y && p.z > RESTORE_BACK_Z && (p.y > DECK_REST_Y || p.z > DECK_REACH_Z);
}

std::vector<SavedCoin> CoinsToRestore(const FieldRead& read) {
    std::vector<SavedCoin> coins;
    coins.reserve(read.data.coins.size());
    for (const SavedCoin& coin : read.data.coins) {
        if (IsRestorableCoin(coin)) coins.push_back(coin);
    }
    return coins;
}

std::optional<float> PusherAngleToRestore(const FieldRead& read) {
    const float angle = read.data.pusherAngle;
    if (!read.Has(field_layout::kPusherAngle) || !std::isfinite(angle)) return std::nullopt;
    // The stroke is sin(pi * angle): period 2. Without the reduction a long-lived save grows
    // until adding one step no longer changes the float and the pusher stops.
    float phase = std::fmod(angle, 2.0f);
    if (phase < 0.0f) phase += 2.0f;
    return phase;
}

std::optional<CardRestore> CardToRestore(const MainRead& read) {
    if (!read.Has(main_layout::kCells)) return std::nullopt;
    CardRestore card;
    std::array<bool, BINGO_CELL_COUNT> seen{};
    for (int i = 0; i < BINGO_CELL_COUNT; ++i) {
        const BingoCellData& cell = read.data.cells[static_cast<size_t>(i)];
        if (cell.number < -8 || cell.number > 8) return std::nullopt;
        const size_t magnitude = static_cast<size_t>(cell.number < 0 ? -cell.number : cell.number);
        if (seen[magnitude]) return std::nullopt;
        seen[magnitude] = true;
        card.numbers[static_cast<size_t>(i)] = cell.number;
        if (cell.dividend >= 0 && cell.dividend <= kDividendMax) {
            card.dividends[static_cast<size_t>(i)] = cell.dividend;
        }
    }
    return card;
}

void ApplyMainData(GameState& state, const MainRead& read, const LoadPass& pass) {
    const MainData& d = read.data;
    if (read.Has(main_layout::kCoin)) state.globals.setCoin(d.coin);
    for (int i = 0; i < WIN_COUNT; ++i) {
        if (read.Has(main_layout::Win(i))) state.globals.SetWin(i, d.win[static_cast<size_t>(i)]);
    }
    // A count of 8 or more is fine (the goal bonus clamps it before the next lamp); a negative
    // one would address a lamp before the first.
    if (read.Has(main_layout::kGoalBonus)) state.globals.goalBonus = d.goalBonus < 0 ? 0 : d.goalBonus;
    // The wheel's prize pockets step up together, so half an old wheel and half a saved one
    // would not be a wheel the game can produce: all eight or none.
    if (read.Has(main_layout::kWheel) && BingoChanceState::IsValidWheel(d.continueChancePocket)) {
        state.bingoChance.continueChancePocket = d.continueChancePocket;
    }
    if (read.Has(main_layout::kSlotMode) && d.slotMode >= Globals::SLOT_MODE_NORMAL &&
        d.slotMode <= Globals::SLOT_MODE_SPECIAL) {
        state.globals.setSlotMode(d.slotMode);
        // The queue is not saved; a restored special mode needs a lottery to carry it on.
        if (d.slotMode == Globals::SLOT_MODE_SPECIAL && pass.firstOfProcess) {
            state.globals.AddLottary(LOTTARY::BINGO_CHANCE);
        }
    }
    if (auto v = VolumeToRestore(read, main_layout::kBgmVolume, d.bgmVolume)) state.globals.bgmVolume = *v;
    if (auto v = VolumeToRestore(read, main_layout::kSeVolume, d.seVolume)) state.globals.seVolume = *v;
    if (read.Has(main_layout::kForceSeven)) state.globals.forceSeven = d.forceSeven;
    // godHands is saved for the layout's sake only: the feature is on for every player.
}

void ApplySubData(GameState& state, const SubRead& read) {
    if (read.Has(sub_layout::kCoin)) state.globals.setCoin(read.data.coin);
    for (int i = 0; i < UNLOCK_FLAG_COUNT; ++i) {
        if (!read.Has(sub_layout::UnlockFlag(i))) break;
        state.globals.isUnlockGame[static_cast<size_t>(i)] = read.data.isUnlockGame[static_cast<size_t>(i)];
    }
}

}  // namespace game::save
