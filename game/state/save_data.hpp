#pragma once
// The scene's save component. When its scene starts it loads (one frame later, once every
// component has started), every 5 s of real time it saves, it saves when the application quits,
// when it goes to the background (a phone may end it there without a quit) and when its scene is
// left, so a scene change never needs to remember to save first. The pusher
// scene's writes all three files; the other scenes' write only SubData.dat, whose balance is the
// one that counts when the player moves between scenes.
//
// Nothing is written before the load has run: a scene closed in its first frame must not replace
// the player's saves with a blank table.
#include <array>
#include <optional>

#include "engine/scene/component.hpp"
#include "game/state/save_format.hpp"
#include "game/state/scene_saves.hpp"

namespace game {

class SavedCard;
struct GameContext;

// It is also the scene's SceneSaves while it lives, the saves a title or a menu asks for before it
// changes scenes.
class SaveData : public eng::ComponentOf<SaveData>, public SceneSaves {
public:
    static constexpr float AUTOSAVE_SECONDS = 5.0f;  // real time: a paused game still saves

    // --- Scene settings -----------------------------------------------------------------------
    SavedCard* bingo = nullptr;  // the pusher scene's card; its cells are saved and restored
    bool isPusherGame = true;    // loads the table and card, and saves all three files
    // Puts a saved coin back on the table with the context's coin maker: handed in by the table,
    // which owns the coin maker. Asked only while the context has one (a table without a coin
    // input restores no coins).
    void (*restoreCoin)(GameContext& ctx, const save::SavedCoin& coin) = nullptr;

    void SaveAll();              // Field.dat, MainData.dat and SubData.dat, together
    void SaveCoin() override;    // SubData.dat only
    void SaveAll(bool /*isField*/) override { SaveAll(); }

    // The load has run; from then on the scene saves. Every save before it does nothing: the
    // state in memory is not the player's yet.
    bool HasLoaded() const override { return loaded_; }
    void PrepareToLeave() override;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    eng::Task<> LoadAll(bool isField);
    eng::Task<> AutoSave();
    // SaveAll in the pusher scene, SaveCoin elsewhere.
    void SaveForScene();
    void PersistSaves();
    // The last save of the scene is near: credit what the table still owes.
    void Settle();
    // The coins on the table as the save keeps them; with `removeStuck`, the coins stuck behind
    // the guard are taken off the table once recorded. `paidOutDropped` counts the payout's coins
    // the next load will not put back (on the chute, a frame from a pocket): their coins were
    // taken off the coins owed when they were paid out, so the save owes them again.
    save::FieldData CaptureTable(bool removeStuck, int32_t& paidOutDropped);
    std::array<save::BingoCellData, save::BINGO_CELL_COUNT> CaptureCells() const;

    bool loaded_ = false;
    bool leftOrQuit_ = false;  // the last save is made: quit or leaving
    // The card the files held, written back by a scene that has no card of its own to capture.
    std::optional<std::array<save::BingoCellData, save::BINGO_CELL_COUNT>> carriedCells_;
    // The volumes MainData.dat holds as far as this scene knows: a scene that saves only
    // SubData.dat writes MainData.dat too once the player changed them, or the next load (and the
    // next start) would put the old ones back.
    float bgmOnFile_ = 1.0f;
    float seOnFile_ = 1.0f;
};

}  // namespace game
