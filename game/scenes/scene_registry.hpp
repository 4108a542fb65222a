#pragma once
// The game's scenes by name, and the physics settings every scene shares.
namespace eng {
class Engine;
}

namespace game {

// Physics layer names beyond "Default".
inline constexpr const char* LAYER_FIELD_BALL = "FieldBall";
// A pane above the back wall that stops thrown coins; payout coins and field balls pass.
inline constexpr const char* LAYER_THROW_GUARD = "ThrowGuard";

// Names the game's physics layers, sets which of them touch, and sets the table's gravity.
void DefineGamePhysics(eng::Engine& engine);

// DefineGamePhysics, the scene descriptions, and the sound-effect locator.
void RegisterScenes(eng::Engine& engine);

}  // namespace game
