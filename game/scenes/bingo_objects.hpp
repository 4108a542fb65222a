#pragma once
// The bingo card and the bingo chance machine in a scene: the card on the screen (out of view
// until a bingo chance slides it in) and the machine behind the pusher table, wired together. Kept
// apart from the pusher scene's own description so that the scene adds them with one call.
namespace eng {
class Scene;
}

namespace game {

namespace save {
struct PusherTableHooks;
}

class Bingo;
class BingoChanceLottery;
class LotteryMachine;

// What the rest of the pusher scene wires to the bingo chance: the card goes to the save load
// (AttachCardToSave), the machine to the main lottery as its bingo chance machine (lot01Scpt).
struct BingoMachineObjects {
    Bingo* card = nullptr;
    BingoChanceLottery* machine = nullptr;
    LotteryMachine* Lottery() const;
};

// The card alone: its board, cells, badges, line highlights and rings, with the Bingo component.
Bingo& AddBingoCard(eng::Scene& scene);
// The card and the machine (see game/lottery/bingo_machine_desc.hpp) behind the pusher table,
// where the main lottery's bingo chance camera looks, with the pocket faces and the card wired
// in. The scene's context must be installed first.
BingoMachineObjects AddBingoMachine(eng::Scene& scene);
// The card's part in the pusher table's load: a fresh deal, or the saved cells put back.
void AttachCardToSave(save::PusherTableHooks& hooks, Bingo& card);

}  // namespace game
