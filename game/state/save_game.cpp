/*
 * Turns the run's GameState into the bytes of Field.dat, MainData.dat and SubData.dat, and back. A
 * load reads and decodes one file at a time, applies what is usable through the save_restore rules
 * or the scene's hooks, and collects problems in a LoadOutcome, so a bad file does not keep the
 * next from being tried. A save has three steps: an Encode function captures the state in a
 * SaveBatch, WriteFiles hands that to the folder, and ReportWrite logs the result. The middle step
 * needs no GameState, so it can run on another thread.
 */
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

// The result is a view into the argument and lives no longer than it does: "/Field.dat" gives
// "Field.dat".
std::string_view DisplayName(std::string_view fileName) {
    while (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
    return fileName;
}

void LogFailure(std::string_view fileName, const std::string& description, std::vector<std::string>* errors = nullptr) {
    std::string text(DisplayName(fileName));
    text += ": ";
    text += description;
    eng::log::Write(SaveErrorLine(text));
    if (errors) errors->push_back(std::move(text));
}

// Bytes after a whole layout are not ours: the values before them are applied, and the log says
// the file held more than a save writes (a file from elsewhere, or two saves run together).
void LogTrailing(std::string_view fileName, size_t size, size_t layoutSize, std::vector<std::string>* errors) {
    if (size <= layoutSize) return;
    LogFailure(fileName, std::to_string(size - layoutSize) + " bytes after the " + std::to_string(layoutSize) +
                             "-byte layout; ignored", errors);
}

void LogRejections(std::string_view fileName, const Rejections& rejected, std::vector<std::string>* errors) {
    for (const std::string& description : rejected) LogFailure(fileName, description, errors);
}

// The file's bytes, or nothing when it is missing or unreadable (the latter is logged).
std::optional<std::vector<uint8_t>> ReadOrLog(const SaveFolder& folder, std::string_view fileName,
                                              LoadOutcome& outcome) {
    FileReadResult file = folder.Read(fileName);
    switch (file.status) {
        // Listed as soon as the bytes are in, before decoding, so a damaged file counts as read
        // too.
        case FileReadResult::Status::Ok: outcome.filesRead.push_back(std::string(DisplayName(fileName))); return std::move(file.bytes);
        case FileReadResult::Status::Missing: return std::nullopt;
        case FileReadResult::Status::Failed: LogFailure(fileName, file.error, &outcome.errors); return std::nullopt;
    }
    return std::nullopt;
}

void RestoreField(const SaveFolder& folder, const PusherTableHooks& hooks, LoadOutcome& outcome) {
    const auto bytes = ReadOrLog(folder, FIELD_FILE, outcome);
    if (!bytes) return;
    const FieldRead read = DecodeField(*bytes);
    // The layout's length depends on how many coins were decoded, so bytes are called trailing
    // only after a decode that succeeded.
    if (!read.ok()) LogFailure(FIELD_FILE, read.error, &outcome.errors);
    else LogTrailing(FIELD_FILE, bytes->size(), field_layout::FileSize(read.data.coins.size()), &outcome.errors);
    Rejections rejected;
    if (auto angle = PusherAngleToRestore(read, &rejected); angle && hooks.setPusherAngle) hooks.setPusherAngle(*angle);
    const std::vector<SavedCoin> coins = CoinsToRestore(read, &rejected);
    if (hooks.restoreCoin) {
        for (const SavedCoin& coin : coins) hooks.restoreCoin(coin);
    }
    LogRejections(FIELD_FILE, rejected, &outcome.errors);
}

void RestoreMain(GameState& state, const SaveFolder& folder, bool isField, const PusherTableHooks& hooks,
                 const LoadPass& pass, LoadOutcome& outcome) {
    const auto bytes = ReadOrLog(folder, MAIN_FILE, outcome);
    if (!bytes) return;
    const MainRead read = DecodeMain(*bytes);
    if (!read.ok()) LogFailure(MAIN_FILE, read.error, &outcome.errors);
    else LogTrailing(MAIN_FILE, bytes->size(), main_layout::kFileSize, &outcome.errors);
    Rejections rejected;
    ApplyMainData(state, read, pass, &rejected);
    // A scene without a card keeps the saved one too, to write it back unchanged should it have
    // to write MainData.dat (a volume changed there).
    if (auto card = CardToRestore(read, isField ? &rejected : nullptr)) {
        if (isField && hooks.restoreCard) hooks.restoreCard(*card);
        std::array<BingoCellData, BINGO_CELL_COUNT> cells{};
        // A dividend that CardToRestore refused has no value and becomes 0 here: a stored 9 goes
        // into the kept card as 0, while the cell's number stays as it was.
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = {card->numbers[i], card->dividends[i].value_or(0)};
        outcome.savedCells = cells;
    }
    LogRejections(MAIN_FILE, rejected, &outcome.errors);
}

// Returns whether the bytes could be read, not whether they were whole: a damaged file still gives
// true once its usable values are applied.
bool RestoreSub(GameState& state, const SaveFolder& folder, LoadOutcome& outcome) {
    const auto bytes = ReadOrLog(folder, COIN_FILE, outcome);
    if (!bytes) return false;
    const SubRead read = DecodeSub(*bytes);
    if (!read.ok()) LogFailure(COIN_FILE, read.error, &outcome.errors);
    else LogTrailing(COIN_FILE, bytes->size(), sub_layout::kFileSize, &outcome.errors);
    Rejections rejected;
    ApplySubData(state, read, &rejected);
    LogRejections(COIN_FILE, rejected, &outcome.errors);
    return true;
}

}  // namespace

// The order matters: BeginLoad comes first because MainData.dat must be able to replace the
// starter coins it grants, and the fresh card is dealt before any reading because a refused card
// or dividend leaves the dealt one in place.
LoadOutcome LoadAll(GameState& state, const SaveFolder* folder, bool isField, const PusherTableHooks& hooks) {
    LoadOutcome outcome;
    const LoadPass pass = BeginLoad(state);
    if (isField && hooks.dealFreshCard) hooks.dealFreshCard();
    if (!folder) return outcome;
    if (isField) RestoreField(*folder, hooks, outcome);
    RestoreMain(state, *folder, isField, hooks, pass, outcome);
    // SubData.dat comes last so that its balance wins over the one in MainData.dat, which a
    // coin-only save does not rewrite. With 100 in MainData.dat and 140 here the player gets 140;
    // if this balance is cut off or negative, the 100 stays.
    RestoreSub(state, *folder, outcome);
    return outcome;
}

// Skips BeginLoad, so it grants no starter coins and leaves the first-load mark for a later
// LoadAll. The outcome is dropped, but its failures have been logged by then.
bool LoadCoin(GameState& state, const SaveFolder& folder) {
    if (!folder.Exists(COIN_FILE)) return false;
    LoadOutcome outcome;
    RestoreSub(state, folder, outcome);
    return true;
}

SaveBatch EncodeSaveAll(const GameState& state, const FieldData& table,
                        const std::array<BingoCellData, BINGO_CELL_COUNT>& cells, int32_t owedInTransit) {
    SaveBatch batch;
    batch.files.reserve(3);
    batch.files.push_back({FIELD_FILE, EncodeField(table)});
    MainData main = CaptureMainData(state, cells);
    // Added to the captured copy only: with 10 owed and 3 in transit the file says 13 and the
    // state still says 10.
    main.win[Globals::COIN_1_SILVER] += owedInTransit;
    batch.coin = state.wallet.Balance();
    batch.files.push_back({MAIN_FILE, EncodeMain(main)});
    batch.files.push_back({COIN_FILE, EncodeSub(CaptureSubData(state))});
    return batch;
}

SaveBatch EncodeSaveCoin(const GameState& state) {
    SaveBatch batch;
    batch.coin = state.wallet.Balance();
    batch.files.push_back({COIN_FILE, EncodeSub(CaptureSubData(state))});
    return batch;
}

SaveBatch EncodeSaveCoinAndMain(const GameState& state, const std::array<BingoCellData, BINGO_CELL_COUNT>& cells) {
    SaveBatch batch;
    batch.coin = state.wallet.Balance();
    batch.files.reserve(2);
    batch.files.push_back({MAIN_FILE, EncodeMain(CaptureMainData(state, cells))});
    batch.files.push_back({COIN_FILE, EncodeSub(CaptureSubData(state))});
    return batch;
}

FileWriteResult WriteFiles(const SaveFolder& folder, const SaveBatch& batch) {
    std::vector<FileToWrite> files;
    files.reserve(batch.files.size());
    for (const SaveBatch::File& f : batch.files) files.push_back({f.name, f.bytes});
    return folder.WriteTogether(files);
}

// Compares descriptions: the same error three times in a row is logged once, but a success in
// between clears the memo, so the next failure is logged again. Without a memo each failure is
// logged.
bool ReportWrite(const FileWriteResult& written, WriteFailureMemo* memo) {
    if (written.ok) {
        if (memo) memo->last.clear();
        return true;
    }
    if (!memo || memo->last != written.error) eng::log::Write(SaveErrorLine(written.error));
    if (memo) memo->last = written.error;
    return false;
}

bool SaveAll(const GameState& state, const SaveFolder& folder, const FieldData& table,
             const std::array<BingoCellData, BINGO_CELL_COUNT>& cells, WriteFailureMemo* memo) {
    return ReportWrite(WriteFiles(folder, EncodeSaveAll(state, table, cells)), memo);
}

bool SaveCoin(const GameState& state, const SaveFolder& folder, WriteFailureMemo* memo) {
    return ReportWrite(WriteFiles(folder, EncodeSaveCoin(state)), memo);
}

}  // namespace game::save
