#include "game/state/save_data.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_game.hpp"
#include "game/state/save_restore.hpp"
#include "game/state/save_service.hpp"
#include "game/state/saved_card.hpp"

namespace game {

void SaveData::Awake() {
    GameContext& ctx = Ctx(*this);
    ctx.sceneSaves = this;
    // A new player (a folder with no saves in it) starts with the refill balance on the first
    // screen, not 0 until the first autosave: Awake comes before the scene's first frame.
    if (!ctx.state.saves.anyLoadDone && ctx.saves && ctx.saves->Enabled()) {
        const save::SaveFolder* folder = ctx.saves->FolderForReading();
        if (folder && !folder->Exists(save::MAIN_FILE) && !folder->Exists(save::COIN_FILE))
            ctx.state.wallet.Refill(EmptyBalance::NewPlayer);
    }
}

void SaveData::Start() {
    if (bingo) bingo->ResetBingoNumber();
    StartSequence(LoadAll(isPusherGame));
    StartSequence(AutoSave());
}

eng::Task<> SaveData::LoadAll(bool isField) {
    co_await eng::NextFrame();
    GameContext& ctx = Ctx(*this);
    const save::SaveFolder* folder = ctx.saves ? ctx.saves->FolderForReading() : nullptr;

    save::PusherTableHooks hooks;
    if (isField) {
        if (bingo) {
            SavedCard* card = bingo;
            hooks.dealFreshCard = [card] {
                card->ResetBingoNumber();
                card->ChangeBingo();
            };
            hooks.restoreCard = [card](const save::CardRestore& restore) {
                for (int i = 0; i < save::BINGO_CELL_COUNT; ++i) {
                    card->SetNumber(i, restore.numbers[static_cast<size_t>(i)]);
                    if (const auto& dividend = restore.dividends[static_cast<size_t>(i)]) card->SetDividend(i, *dividend);
                }
                card->ChangeBingo();
            };
        }
        PusherState* pusher = &ctx.state.pusher;
        hooks.setPusherAngle = [pusher](float angle) { pusher->angle = angle; };
        if (restoreCoin && ctx.coins) {
            GameContext* context = &ctx;
            void (*restore)(GameContext&, const save::SavedCoin&) = restoreCoin;
            hooks.restoreCoin = [context, restore](const save::SavedCoin& c) { restore(*context, c); };
        }
    }
    const size_t queuedBefore = ctx.state.globals.GetLottaryAll().size();
    const save::LoadOutcome outcome = save::LoadAll(ctx.state, folder, isField, hooks);
    carriedCells_ = outcome.savedCells;
    std::string files;
    for (const std::string& f : outcome.filesRead) files += (files.empty() ? "" : " ") + f;
    const Globals& globals = ctx.state.globals;
    ctx.events.Record("save.load")
        .Str("files", files)
        .Int("coin", ctx.state.wallet.Balance())
        .Int("owed", globals.GetTotalWin())
        .Bool("table", isField)
        .Int("errors", static_cast<int64_t>(outcome.errors.size()));
    for (const std::string& error : outcome.errors) ctx.events.Record("save.error").Str("when", "load").Str("reason", error);
    // A restored special mode queues the bingo chance that carries it on.
    if (globals.GetLottaryAll().size() > queuedBefore)
        ctx.events.Record("lottery.queued").Str("kind", KindName(globals.GetLottaryAll().back())).Str("by", "restore").Int("waiting", static_cast<int64_t>(globals.GetLottaryAll().size()));
    bgmOnFile_ = ctx.state.globals.bgmVolume;
    seOnFile_ = ctx.state.globals.seVolume;
    loaded_ = true;
}

eng::Task<> SaveData::AutoSave() {
    for (;;) {
        co_await eng::WaitRealSeconds(AUTOSAVE_SECONDS);
        Ctx(*this).state.wallet.Refill(EmptyBalance::Autosave);
        if (loaded_) SaveForScene();
    }
}

void SaveData::SaveForScene() {
    if (isPusherGame)
        SaveAll();
    else
        SaveCoin();
}

void SaveData::SaveAll() {
    GameContext& ctx = Ctx(*this);
    if (!loaded_ || !ctx.saves || !ctx.saves->Enabled()) return;
    int32_t paidOutDropped = 0;
    const save::FieldData table = CaptureTable(!leftOrQuit_, paidOutDropped);
    ctx.saves->Submit(save::EncodeSaveAll(ctx.state, table, CaptureCells(), paidOutDropped));
    if (paidOutDropped > 0) ctx.events.Record("save.owed_in_transit").Int("coins", paidOutDropped);
    bgmOnFile_ = ctx.state.globals.bgmVolume;
    seOnFile_ = ctx.state.globals.seVolume;
    PersistSaves();
}

void SaveData::SaveCoin() {
    GameContext& ctx = Ctx(*this);
    if (!loaded_ || !ctx.saves || !ctx.saves->Enabled()) return;
    const Globals& globals = ctx.state.globals;
    if (globals.bgmVolume != bgmOnFile_ || globals.seVolume != seOnFile_) {
        ctx.saves->Submit(save::EncodeSaveCoinAndMain(ctx.state, CaptureCells()));
        bgmOnFile_ = globals.bgmVolume;
        seOnFile_ = globals.seVolume;
    } else {
        ctx.saves->Submit(save::EncodeSaveCoin(ctx.state));
    }
    PersistSaves();
}

void SaveData::PersistSaves() {
    // A browser keeps the folder in memory until it is copied to IndexedDB; a desktop's files are
    // on disk already (the device does nothing). Where saves are written on the game's thread (the
    // web build) this save is in the folder by now.
    GetEngine().Device().PersistData();
}

save::FieldData SaveData::CaptureTable(bool removeStuck, int32_t& paidOutDropped) {
    eng::Scene& scene = GetScene();
    GameState& state = Ctx(*this).state;
    const int payoutLayer = GetEngine().Layers().NameToLayer(Globals::LAYER_PayoutCoin);
    paidOutDropped = 0;
    save::FieldData table;
    table.pusherAngle = Ctx(*this).state.pusher.angle;
    const std::vector<eng::GameObject*> coins = scene.FindAllWithTag(Globals::TAG_COIN);
    table.coins.reserve(coins.size());
    for (eng::GameObject* coin : coins) {
        save::SavedCoin saved;
        saved.position = coin->Position();
        saved.eulerDegrees = coin->LocalEulerAngles();
        if (const eng::RigidBody* body = coin->GetComponent<eng::RigidBody>()) saved.velocity = body->Velocity();
        table.coins.push_back(saved);
        const bool paidOut = payoutLayer >= 0 && coin->Layer() == payoutLayer;
        // Its record stays in the file; the loader would skip it anyway.
        if (removeStuck && save::IsRemovedAfterSave(saved.position)) {
            scene.Destroy(*coin);
            // Gone from the table now, not only after a restart: owed again at once.
            if (paidOut) state.globals.AddWin(Globals::COIN_1_SILVER, 1);
        } else if (paidOut && !save::IsRestorableCoin(saved)) {
            ++paidOutDropped;
        }
    }
    return table;
}

std::array<save::BingoCellData, save::BINGO_CELL_COUNT> SaveData::CaptureCells() const {
    std::array<save::BingoCellData, save::BINGO_CELL_COUNT> cells{};
    if (bingo) {
        for (int i = 0; i < save::BINGO_CELL_COUNT; ++i)
            cells[static_cast<size_t>(i)] = {bingo->GetNumber(i), bingo->GetDividend(i)};
    } else if (carriedCells_) {
        cells = *carriedCells_;
    }
    return cells;
}

void SaveData::PrepareToLeave() {
    if (!loaded_ || leftOrQuit_) return;
    Settle();
    leftOrQuit_ = true;
}

void SaveData::Settle() {
    GameContext& ctx = Ctx(*this);
    const int32_t credited = save::CreditWonBalls(ctx.state);
    if (credited > 0)
        ctx.events.Record("sm.credit_on_leaving").Int("balls", credited).Int("coin", ctx.state.wallet.Balance());
}

void SaveData::OnApplicationQuit() {
    eng::log::Write(save::QUIT_LOG_LINE);
    GameContext& ctx = Ctx(*this);
    if (!loaded_ || leftOrQuit_) return;
    Settle();
    leftOrQuit_ = true;
    SaveForScene();
    // The process may end as soon as quitting returns.
    if (ctx.saves) ctx.saves->Flush();
}

void SaveData::OnApplicationPause(bool paused) {
    if (!paused || !loaded_ || leftOrQuit_) return;
    SaveForScene();
    // A hidden browser tab or a phone's home screen may be the last the game sees of the player.
    if (GameContext& ctx = Ctx(*this); ctx.saves) ctx.saves->Flush();
}

void SaveData::OnDestroy() {
    GameContext* ctx = FindCtx(*this);
    if (ctx && ctx->sceneSaves == this) ctx->sceneSaves = nullptr;
    // Leaving the scene (or the scene's end with the engine's): its state is saved on the way out.
    if (!loaded_ || leftOrQuit_) return;
    if (!ctx) return;
    Settle();
    leftOrQuit_ = true;
    SaveForScene();
}

}  // namespace game
