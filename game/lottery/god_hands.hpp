#pragma once
// Tap to push: a tap on a ball inside the running lottery machine flicks it, the way a player nudges
// a ball that hesitates at a pocket's lip. One component without settings on an object of the pusher
// scene; the push depends on which machine the camera is showing (the game state's onStage).
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class LayerRegistry;
}

namespace game {

class GodHands : public eng::ComponentOf<GodHands> {
public:
    // The ray's reach from the camera; every lottery pose keeps its machine's balls nearer than this.
    static constexpr float RAY_LENGTH = 15.0f;
    // Half-widths of the random horizontal pushes, as whole force units in [-n, n).
    static constexpr int BINGO_PUSH = 200;
    static constexpr int SQUARE_PUSH = 100;
    // The big reel's balls are pushed straight back, towards the reel's pockets.
    static constexpr float BIG_REEL_PUSH_Z = 200.0f;

    void Update() override;

    // The tap at window pixel `pixel` on a screen of `screenSize`: what a press of the primary
    // pointer does. True when it landed on a lottery ball (whether or not a machine was in view).
    // A ball that is reached glows for a moment (TapFlash); every tap on a ball, and every tap while
    // a machine is in view, is written to the event log with what the ray met first.
    bool Tap(eng::vec2 pixel, eng::vec2 screenSize);

    // The layers the tap ray stops at: all but the machines' glass, which the finger goes through.
    static uint32_t RayLayers(const eng::LayerRegistry& layers);
};

}  // namespace game
