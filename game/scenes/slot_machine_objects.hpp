#pragma once
// The slot machine's part of the "MainGame" scene: the three cards, the now-stock indicator and
// the eight stock lamps on a display above the back of the table; on the screen the fever display,
// the goal bonus lamps, the completion flash and the bonus panels; and on the table the checker
// pocket that sweeps across the deck in front of the back wall.
#include "engine/core/math.hpp"
#include "game/attractions/slot_machine_names.hpp"
#include "game/machine/machine_desc.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game {

class Checker;
class SlotManager;
class SlotPanelAutoPick;

struct SlotMachineOptions {
    // The card display, as one block: its centre and its Euler angles. Its local +x runs to the
    // right of the screen, so the cards read left to right from the home camera.
    eng::vec3 displayPosition{0.0f, 3.62f, -2.42f};
    eng::vec3 displayEuler{20.0f, 180.0f, 0.0f};
    // The checker pocket's centre with the sweep in its middle (x is swept from there).
    eng::vec3 checkerPosition{0.0f, 2.25f, -1.35f};
    // Inside width (x) and depth (z) of its frame: how easily the thrown coins fall in, and so
    // the pusher's whole economy. Every stock past the eight the queue holds raises the odds of a
    // queued draw (up to 5, the multiplier of every coin it pays), and a stock waiting when the
    // balance falls to 126 is a win and a fever unless it draws the ball. At 1.1 x 1.0 the queue
    // was full most of the time (537 stocks an hour for 306 draws over the first ten minutes), four
    // draws in ten had odds above 1, and no width of the win pocket made the table keep anything:
    // half-hour runs returned 1.12 (0.98 to 1.40). 20-minute probes (6 runs, seeds 1 to 6): 0.75 x
    // 0.7 returned 0.82 with 17 refills an hour, 0.9 x 0.84 0.94, 1.0 x 0.9 1.12 (435 stocks for
    // 279 draws). 0.9 x 0.84 stocks about as many draws as the slot can play: nine draws in ten
    // have odds 1, a falling balance sometimes finds the queue empty and reaches the refill, and the
    // lotteries the balls bring stay the big moments. With the rain roof and the win pocket
    // narrowed to 0.9 (table_layout.hpp) the table credits every lump less, and 1.0 x 0.9 gives
    // back in steady draws what that keeps: half-hour runs 0.78 to 1.01 (0.78 to 1.24 before), the
    // slot 45 % of all awards (40 %). The half-hour batch is in game/lab/economy_targets.hpp.
    eng::vec2 checkerOpening{1.0f, 0.9f};
    int bonusPanels = 4;
    // Unattended runs: pick a bonus panel by itself after a short pause.
    bool autoplay = false;
};

struct SlotMachineObjects {
    SlotManager* slot = nullptr;
    Checker* checker = nullptr;
    SlotPanelAutoPick* autoPick = nullptr;  // only with options.autoplay
    eng::GameObject* display = nullptr;
    eng::GameObject* checkerPocket = nullptr;  // the sweeping body; the trigger is its child
    eng::GameObject* panelGroup = nullptr;
    eng::GameObject* feverDisplay = nullptr;
    eng::GameObject* goalLamps = nullptr;  // the row of goal bonus lamps, as one group
};

// The slot machine as a machine description, built by AddSlotMachineObjects.
machine::MachineDesc SlotMachineDesc(const SlotMachineOptions& options = {});

SlotMachineObjects AddSlotMachineObjects(eng::Scene& scene, const SlotMachineOptions& options = {});

}  // namespace game
