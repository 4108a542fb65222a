#pragma once
// A headless engine holding one jackpot-chance machine on its own, stepped one physics step per
// frame. It plays in a session of its own, or in the one given (a fresh session that the machine
// lab command made for this run), so a lab run's coins, posts and queue touch no other run.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "game/machine/machine_desc.hpp"
#include "game/state/game_session.hpp"

namespace game::lab {

class JpcLabScene {
public:
    // Throws std::runtime_error when `eventsPath` is given and cannot be written. With `shared`,
    // the machine plays in that session and its event log (opened by its owner) is used instead.
    JpcLabScene(uint64_t seed, const machine::MachineDesc& desc, const std::string& eventsPath,
                GameSession* shared = nullptr);
    ~JpcLabScene();

    eng::Scene& Scene() { return *engine_->CurrentScene(); }
    eng::Engine& Engine() { return *engine_; }
    GameState& State() { return session_->state; }
    double GameTime() const { return engine_->GetClock().GameTime(); }
    void Step() { engine_->Frame(static_cast<float>(eng::Clock::kStepD)); }
    void RunSeconds(double seconds);
    // What a machine leaves behind for the main game: the coins owed, the announced jackpot, the
    // ticker's posts (nobody reads them here) and the queued lotteries. Cleared between lotteries
    // so each one is measured on its own.
    void ClearWinnings();
    // The solver as the main lottery sets it while a machine plays (the frozen table needs fewer
    // iterations) and as it leaves it between lotteries: the machine is measured as it plays.
    void FreezeTable();
    void ThawTable();

private:
    std::unique_ptr<GameSession> own_;  // declared before the engine: it outlives the scene's context
    GameSession* session_ = nullptr;    // own_ or the one given
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace game::lab
