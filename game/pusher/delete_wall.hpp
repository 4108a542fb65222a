#pragma once
// An edge volume of the table. Coins falling into the win pocket are credited; coins anywhere
// else are lost. A field ball is treated the same at every wall: it queues a bingo chance.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class DeleteWall : public eng::ComponentOf<DeleteWall> {
public:
    bool isWinWall = false;
    // True for the catch volume under the machine: what reaches it escaped the table's walls.
    bool isCatch = false;
    // Name of the volume in the ledger's events ("win", "left", "right", "catch").
    std::string where = "side";
    // Told of every coin credited, as its sound plays, so the table can show the win there.
    std::function<void(const eng::GameObject& coin)> onCredited;

    void OnTriggerEnter(eng::GameObject& other) override;
};

// Backs up the catch volume. A body below `catchBelowY` has fallen out of the machine and is handed
// to the volume's wall at the end of the step it got there, as the volume itself would: trigger
// volumes miss a body that moves across them fast enough sideways, which a falling coin often
// does. A body the physics flings so far that it is outside the bounds is still found, a few
// times a second, and handed over as an escape.
class StrayCatcher : public eng::ComponentOf<StrayCatcher> {
public:
    static constexpr int CHECK_EVERY = 25;  // physics steps
    // Inside this box a body is in the machine (or in flight from the coin slot to it).
    eng::vec3 boundsMin{-6.0f, -3.0f, -9.0f};
    eng::vec3 boundsMax{6.0f, 12.0f, 9.0f};
    // The top of the catch volume; below it, anywhere, a body is caught.
    float catchBelowY = -3.0f;

    void FixedUpdate() override;

private:
    int countdown_ = CHECK_EVERY;
};

// Resets the drag of field balls that leave the win box, so they roll freely on the table.
class BallDragReset : public eng::ComponentOf<BallDragReset> {
public:
    static constexpr float BALL_MASS = 5.0f;
    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
