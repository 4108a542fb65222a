#pragma once
// The two jackpot-chance machines of the "MainGame" scene: the square board beside the table's
// back right and the big reel at its back left, each where its camera pose looks. The scene's
// builder calls AddJpcMachines and hands the two managers to the main lottery.
namespace eng {
class Scene;
}

namespace game {

class Lot02_Manager;
class Lot03_Manager;

struct JpcMachines {
    Lot02_Manager* square = nullptr;
    Lot03_Manager* big = nullptr;
};

JpcMachines AddJpcMachines(eng::Scene& scene);

}  // namespace game
