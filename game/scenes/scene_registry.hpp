#pragma once
// The game's scenes by name, and the physics settings every scene shares.
namespace eng {
class Engine;
}

namespace game {

struct GameSession;

// Physics layer names beyond "Default".
inline constexpr const char* LAYER_FIELD_BALL = "FieldBall";
// A pane above the back wall that stops thrown coins; payout coins and field balls pass.
inline constexpr const char* LAYER_THROW_GUARD = "ThrowGuard";
// Volumes that only field balls answer (the drag reset over the field): coins pass through them
// unseen, so a pile under one costs no overlap tests.
inline constexpr const char* LAYER_BALL_SENSOR = "BallSensor";
// The lottery machines' glass and lids: as solid to the balls as any wall, but the tap ray passes
// them, for a player does not touch a pane they see the ball through.
inline constexpr const char* LAYER_GLASS = "Glass";

// Names the game's physics layers, sets which of them touch, and sets the table's gravity.
void DefineGamePhysics(eng::Engine& engine);

// DefineGamePhysics and the scene descriptions, whose scenes share `session`; it must outlive
// every scene of the engine.
void RegisterScenes(eng::Engine& engine, GameSession& session);

}  // namespace game
