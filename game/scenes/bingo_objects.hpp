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
class Lot01_Main;

struct BingoObjects {
    Bingo* card = nullptr;
    Lot01_Main* machine = nullptr;
};

// The card alone: its board, cells, badges, line highlights and rings, with the Bingo component.
Bingo& AddBingoCard(eng::Scene& scene);
// The card, the machine (see game/lottery/bingo_machine_desc.hpp) and its pocket faces.
BingoObjects AddBingoObjects(eng::Scene& scene);
// The card's part in the pusher table's load: a fresh deal, or the saved cells put back.
void AttachCardToSave(save::PusherTableHooks& hooks, Bingo& card);

}  // namespace game
