#pragma once
// An edge volume of the table. Coins falling into the win pocket are credited; coins anywhere
// else are lost. A field ball is treated the same at every wall: it queues a bingo chance.
#include <string>

#include "engine/scene/component.hpp"

namespace game {

class DeleteWall : public eng::ComponentOf<DeleteWall> {
public:
    bool isWinWall = false;
    // True for the catch volume under the machine: what reaches it escaped the table's walls.
    bool isCatch = false;
    // Name of the volume in the ledger's events ("win", "left", "right", "catch").
    std::string where = "side";

    void OnTriggerEnter(eng::GameObject& other) override;
};

// Resets the drag of field balls that leave the win box, so they roll freely on the table.
class BallDragReset : public eng::ComponentOf<BallDragReset> {
public:
    static constexpr float BALL_MASS = 5.0f;
    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
