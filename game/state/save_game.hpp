#pragma once
// Loading and saving the three files as whole operations, for the scene's save component to call,
// from and into the run's GameState.
// The scene supplies what only it can do (recreate coins, deal and redraw the bingo card, set the
// pusher's phase) as hooks; everything else happens here. Failures are written to the diagnostic
// log as "SaveData Error!:<description>" and never stop the rest of the load or save.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"
#include "game/state/save_folder.hpp"

namespace game::save {

// What a load needs from the pusher scene. The other scenes load with isField false and need none.
struct PusherTableHooks {
    std::function<void()> dealFreshCard;                  // bingo.ResetBingoNumber(); ChangeBingo()
    std::function<void(float)> setPusherAngle;            // Pusher.angle
    std::function<void(const SavedCoin&)> restoreCoin;    // silver coin in the "Default" layer
    std::function<void(const CardRestore&)> restoreCard;  // set cells, then ChangeBingo()
};

// What a load found beyond what it applied.
struct LoadOutcome {
    // The card the file held, when it was a card: kept by a scene without a card, so its saves
    // write the player's card back instead of losing it.
    std::optional<std::array<BingoCellData, BINGO_CELL_COUNT>> savedCells;
    std::vector<std::string> filesRead;  // "Field.dat", ... in the order read
    std::vector<std::string> errors;     // what was logged, without the log's prefix
};

// A whole load, to be run one frame after the scene starts. Each file is read on its own: a
// missing file is skipped (so a player with only SubData.dat keeps balance and unlocks in the
// pusher scene too), a damaged one applies what it still holds and logs each kind of damage once,
// and the load goes on with the next file. With no folder
// (saving off) it is a first start.
LoadOutcome LoadAll(GameState& state, const SaveFolder* folder, bool isField, const PusherTableHooks& hooks);
// Reads only SubData.dat. Returns false when it does not exist; the caller then runs LoadAll(false).
bool LoadCoin(GameState& state, const SaveFolder& folder);

// Writes Field.dat, MainData.dat and SubData.dat, replacing the three together (see
// SaveFolder::WriteTogether): when one cannot be written, none is replaced and the error is
// logged. After it returns, the caller takes off the table every coin for which
// IsRemovedAfterSave holds. Returns true when the three files were replaced.
// One save's files, owning their bytes, in the order they are replaced.
struct SaveBatch {
    struct File {
        const char* name = nullptr;  // FIELD_FILE, MAIN_FILE or COIN_FILE
        std::vector<uint8_t> bytes;
    };
    std::vector<File> files;
    int32_t coin = 0;  // the balance it holds, for the event log
};
// What SaveAll and SaveCoin write, encoded now and written later (see SaveService).
// `owedInTransit` coins are added to the saved coins owed (not to the state): paid-out coins on
// the table that the next load will not put back.
SaveBatch EncodeSaveAll(const GameState& state, const FieldData& table,
                        const std::array<BingoCellData, BINGO_CELL_COUNT>& cells, int32_t owedInTransit = 0);
SaveBatch EncodeSaveCoin(const GameState& state);
// SubData.dat and MainData.dat, for a scene without a table whose player changed what only
// MainData.dat keeps (the volumes): `cells` is the card the files held.
SaveBatch EncodeSaveCoinAndMain(const GameState& state, const std::array<BingoCellData, BINGO_CELL_COUNT>& cells);

// A save that keeps failing (a full disk) is logged when it starts failing or fails differently,
// not at every autosave: the caller keeps one memo across its saves.
struct WriteFailureMemo {
    std::string last;  // the last failure's description; empty after a save that worked
};
bool SaveAll(const GameState& state, const SaveFolder& folder, const FieldData& table,
             const std::array<BingoCellData, BINGO_CELL_COUNT>& cells, WriteFailureMemo* memo = nullptr);
bool SaveCoin(const GameState& state, const SaveFolder& folder, WriteFailureMemo* memo = nullptr);
// The two halves of SaveAll and SaveCoin after encoding: writing a batch (any thread), and logging
// its failure through `memo` (the game's thread: the log's sinks are not shared across threads).
FileWriteResult WriteFiles(const SaveFolder& folder, const SaveBatch& batch);
bool ReportWrite(const FileWriteResult& written, WriteFailureMemo* memo);

}  // namespace game::save
