/*
 * Sets up a headless engine with a Bullet world, builds one machine in its scene and ties the
 * session's event log to the engine's clock. The session must exist before the scene, which is
 * given a reference to it.
 */
#include "game/lab/jpc_lab_scene.hpp"

#include <stdexcept>

#include "game/lottery/main_lot_manager.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"

namespace game::lab {

JpcLabScene::JpcLabScene(uint64_t seed, const machine::MachineDesc& desc, const std::string& eventsPath,
                         GameSession* shared) {
    if (!shared) own_ = std::make_unique<GameSession>();
    session_ = shared ? shared : own_.get();
    eng::EngineConfig config;
    config.seed = seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    engine_ = std::make_unique<eng::Engine>(std::move(config));
    DefineGamePhysics(*engine_);
    // A lab asked for its events must not run without them and look as if it had.
    if (own_ && !eventsPath.empty() && !session_->events.OpenFile(eventsPath))
        throw std::runtime_error("cannot write the events file " + eventsPath);
    if (session_->events.IsOpen()) session_->events.AttachClock(&engine_->GetClock());
    // The builder holds desc by reference, so desc must be alive whenever the scene is loaded.
    engine_->RegisterScene("MachineLab", [this, &desc](eng::Scene& scene) {
        InstallGameContext(scene, *session_);
        machine::BuildMachine(scene, desc);
    });
    engine_->LoadScene("MachineLab");
    ThawTable();
}

// The engine goes first, while the session its scene uses still exists. A shared session lives on,
// so its log must let go of the destroyed engine's clock; only an own log is closed here.
JpcLabScene::~JpcLabScene() {
    engine_.reset();
    session_->events.AttachClock(nullptr);
    if (own_) session_->events.Close();
}

// Runs whole steps; the 1e-9 margin keeps a rounding shortfall from adding one more.
void JpcLabScene::RunSeconds(double seconds) {
    const double until = GameTime() + seconds;
    while (GameTime() < until - 1e-9) Step();
}

// Lotteries are deleted one by one until the queue reports NONE.
void JpcLabScene::ClearWinnings() {
    Globals& globals = session_->state.globals;
    globals.SetWin(Globals::COIN_1_SILVER, 0);
    session_->state.jackpot.jackpotNum = 0;
    session_->state.info.queue.clear();
    while (globals.GetLottary() != LotteryKind::NONE) globals.DeleteLottary();
}

void JpcLabScene::FreezeTable() { engine_->SetSolverIterations(MainLotManager::FROZEN_SOLVER_ITERATIONS); }

void JpcLabScene::ThawTable() { engine_->SetSolverIterations(MainLotManager::TABLE_SOLVER_ITERATIONS); }

}  // namespace game::lab
