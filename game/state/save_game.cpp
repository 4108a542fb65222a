#include "game/state/save_game.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "game/state/game_state.hpp"

namespace game::save {
namespace {

std::string_view DisplayName(std::string_view fileName) {
    while (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
    return fileName;
}

void LogFailure(std::string_view fileName, const std::string& description) {
    std::string text(DisplayName(fileName));
    text += ": ";
    text += description;
    eng::log::Write(SaveErrorLine(text));
}

// The file's bytes, or nothing when it is missing or unreadable (the latter is logged).
std::optional<std::vector<uint8_t>> ReadOrLog(const SaveStorage& storage, std::string_view fileName) {
    FileReadResult file = storage.Read(fileName);
    switch (file.status) {
        case FileReadResult::Status::Ok: return std::move(file.bytes);
        case FileReadResult::Status::Missing: return std::nullopt;
        case FileReadResult::Status::Failed: LogFailure(fileName, file.error); return std::nullopt;
    }
    return std::nullopt;
}

void RestoreField(const SaveStorage& storage, const PusherTableHooks& hooks) {
    const auto bytes = ReadOrLog(storage, FIELD_FILE);
    if (!bytes) return;
    const FieldRead read = DecodeField(*bytes);
    if (auto angle = PusherAngleToRestore(read); angle && hooks.setPusherAngle) hooks.setPusherAngle(*angle);
    if (hooks.restoreCoin) {
        for (const SavedCoin& coin : CoinsToRestore(read)) hooks.restoreCoin(coin);
    }
    if (!read.ok()) LogFailure(FIELD_FILE, read.error);
}

void RestoreMain(GameState& state, const SaveStorage& storage, bool isField, const PusherTableHooks& hooks,
                 const LoadPass& pass) {
    const auto bytes = ReadOrLog(storage, MAIN_FILE);
    if (!bytes) return;
    const MainRead read = DecodeMain(*bytes);
    ApplyMainData(state, read, pass);
    if (isField && hooks.restoreCard) {
        if (auto card = CardToRestore(read)) hooks.restoreCard(*card);
    }
    if (!read.ok()) LogFailure(MAIN_FILE, read.error);
}

bool RestoreSub(GameState& state, const SaveStorage& storage) {
    const auto bytes = ReadOrLog(storage, COIN_FILE);
    if (!bytes) return false;
    const SubRead read = DecodeSub(*bytes);
    ApplySubData(state, read);
    if (!read.ok()) LogFailure(COIN_FILE, read.error);
    return true;
}

bool WriteOrLog(const SaveStorage& storage, std::string_view fileName, const std::vector<uint8_t>& bytes) {
    const FileWriteResult written = storage.Write(fileName, bytes);
    if (!written.ok) LogFailure(fileName, written.error);
    return written.ok;
}

}  // namespace

void LoadAll(GameState& state, const SaveStorage& storage, bool isField, const PusherTableHooks& hooks) {
    const LoadPass pass = BeginLoad(state);
    if (isField && hooks.dealFreshCard) hooks.dealFreshCard();
    if (isField) RestoreField(storage, hooks);
    RestoreMain(state, storage, isField, hooks, pass);
    RestoreSub(state, storage);
}

bool LoadCoin(GameState& state, const SaveStorage& storage) {
    if (!storage.Exists(COIN_FILE)) return false;
    RestoreSub(state, storage);
    return true;
}

bool SaveAll(const GameState& state, const SaveStorage& storage, const FieldData& table,
             const std::array<BingoCellData, BINGO_CELL_COUNT>& cells) {
    // Each file is attempted even when an earlier one failed.
    const bool field = WriteOrLog(storage, FIELD_FILE, EncodeField(table));
    const bool main = WriteOrLog(storage, MAIN_FILE, EncodeMain(CaptureMainData(state, cells)));
    const bool sub = SaveCoin(state, storage);
    return field && main && sub;
}

bool SaveCoin(const GameState& state, const SaveStorage& storage) {
    return WriteOrLog(storage, COIN_FILE, EncodeSub(CaptureSubData(state)));
}

}  // namespace game::save
