#pragma once
// The two jackpot-chance machines of the "MainGame" scene: the square board beside the table's
// back right and the big reel at its back left, each where its camera pose looks. The scene's
// builder calls AddJpcMachines and hands the two managers to the main lottery.
namespace eng {
class Scene;
}

namespace game {

class SquareLottery;
class BigReelLottery;

struct JpcMachines {
    SquareLottery* square = nullptr;
    BigReelLottery* big = nullptr;
};

JpcMachines AddJpcMachines(eng::Scene& scene);

}  // namespace game
