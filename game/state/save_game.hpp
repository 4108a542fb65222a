#pragma once
// Loading and saving the three files as whole operations, for the scene's save component to call,
// from and into the run's GameState.
// The scene supplies what only it can do (recreate coins, deal and redraw the bingo card, set the
// pusher's phase) as hooks; everything else happens here. Failures are written to the diagnostic
// log as "SaveData Error!:<description>" and never stop the rest of the load or save.
#include <array>
#include <functional>

#include "game/state/save_format.hpp"
#include "game/state/save_restore.hpp"
#include "game/state/save_storage.hpp"

namespace game::save {

// What a load needs from the pusher scene. The other scenes load with isField false and need none.
struct PusherTableHooks {
    std::function<void()> dealFreshCard;                  // bingo.ResetBingoNumber(); ChangeBingo()
    std::function<void(float)> setPusherAngle;            // Pusher.angle
    std::function<void(const SavedCoin&)> restoreCoin;    // silver coin in the "Default" layer
    std::function<void(const CardRestore&)> restoreCard;  // set cells, then ChangeBingo()
};

// A whole load, to be run one frame after the scene starts. Each file is read on its own: a
// missing file is skipped, a damaged one applies what it still holds and logs the error, and in
// both cases the load goes on with the next file.
void LoadAll(GameState& state, const SaveStorage& storage, bool isField, const PusherTableHooks& hooks);
// Reads only SubData.dat. Returns false when it does not exist; the caller then runs LoadAll(false).
bool LoadCoin(GameState& state, const SaveStorage& storage);

// Writes Field.dat, MainData.dat and SubData.dat in that order. After it returns, the caller
// takes off the table every coin for which IsRemovedAfterSave holds. Returns true when all
// three files were written.
bool SaveAll(const GameState& state, const SaveStorage& storage, const FieldData& table,
             const std::array<BingoCellData, BINGO_CELL_COUNT>& cells);
bool SaveCoin(const GameState& state, const SaveStorage& storage);

}  // namespace game::save
