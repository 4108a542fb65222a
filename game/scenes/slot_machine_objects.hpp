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
    // Inside width (x) and depth (z) of its frame: how easily the thrown coins fall in.
    eng::vec2 checkerOpening{1.1f, 1.0f};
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
