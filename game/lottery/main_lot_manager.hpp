#pragma once
// The main lottery: takes the queued lotteries one at a time, oldest first, whenever no slot draw
// and no jackpot is running, and stages each one: the coin economy closes, the lottery's music
// starts, the camera flies to the machine, the table freezes, the machine plays, the table thaws,
// the camera flies home and the economy opens again.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/lottery/lottery_machine.hpp"
#include "game/state/globals.hpp"

namespace eng {
class GameObject;
}

namespace game {

class MainLotManager : public eng::ComponentOf<MainLotManager> {
public:
    // Seconds between looks at the queue, and the wait while a slot draw or a jackpot holds it.
    static constexpr float POLL_SECONDS = 1.0f;
    static constexpr float CAMERA_STEP = 0.01f;  // progress per physics step: 101 poses a move
    static constexpr int CAMERA_EASE_ORDER = 3;  // Bézier ease: fast start, slow end
    // Solver iterations while the table is frozen (only the machine's balls are solved then), and
    // those the coin pile is tuned for, restored when it thaws and whenever the scene starts.
    static constexpr int FROZEN_SOLVER_ITERATIONS = 6;
    static constexpr int TABLE_SOLVER_ITERATIONS = 10;

    // Scene wiring: the three machines, the table's goal display and the main camera.
    LotteryMachine* lot01Scpt = nullptr;  // bingo chance
    LotteryMachine* lot02Scpt = nullptr;  // square jackpot chance
    LotteryMachine* lot03Scpt = nullptr;  // big jackpot chance
    eng::GameObject* goalObj = nullptr;
    eng::GameObject* cameraObj = nullptr;

    // The kind of the last camera move is the game state's LotteryState::onStage; tap to push
    // reads it.

    void Start() override;

    eng::Task<> MainLot();
    eng::Task<> MoveCamera(LotteryKind lotType);
    // Every coin held where it is and the pusher stopped, and back. The coins are held, not made
    // kinematic: that keeps the pile's contacts, so neither the freeze nor the release of a full
    // table costs more than an ordinary step, and the thawed pile goes on from where it stood.
    void StopAllCoin();
    void StartAllCoin();

    // Lotteries started since the scene began, for the headless summary and tests.
    int64_t lotteriesRun = 0;

private:
    eng::Task<> RunLottery(LotteryKind kind);
    LotteryMachine* MachineFor(LotteryKind kind) const;
};

}  // namespace game
