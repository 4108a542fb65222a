#pragma once
// The main lottery's part of the "MainGame" scene: the director that takes lotteries from the queue
// and stages them, the column of queue icons on the screen, and tap to push. Built from its own
// description after the table and the machines exist; the scene's builder hands it the machines,
// the main camera and the goal bonus lamps it hides while a machine plays.
#include "game/machine/machine_desc.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game {

class LotteryMachine;
class MainLotManager;
class LottaryBuf;
class GodHands;

inline constexpr const char* LOTTERY_STAGE_MACHINE = "lottery stage";
inline constexpr const char* MAIN_LOT_MANAGER_OBJECT = "MainLotManager";
inline constexpr const char* QUEUE_COLUMN_OBJECT = "LottaryBuf";

struct LotteryStageCast {
    LotteryMachine* bingo = nullptr;
    LotteryMachine* square = nullptr;
    LotteryMachine* big = nullptr;
    eng::GameObject* camera = nullptr;
    eng::GameObject* goal = nullptr;
};

struct LotteryStage {
    MainLotManager* director = nullptr;
    LottaryBuf* queueColumn = nullptr;
    GodHands* hands = nullptr;
};

machine::MachineDesc LotteryStageDesc();

// Builds the stage and wires it to `cast`; every member of the cast must be there (a scene that
// stages lotteries without one of its machines is a wiring fault, reported by name).
LotteryStage AddLotteryStage(eng::Scene& scene, const LotteryStageCast& cast);

}  // namespace game
