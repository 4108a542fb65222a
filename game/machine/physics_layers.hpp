#pragma once
// The physics layers every table and machine is built on, beyond "Default". The scenes name them
// to the engine and say which touch (scenes/scene_registry.cpp); the machines only put bodies on
// them and cast rays through them.

namespace game {

inline constexpr const char* LAYER_FIELD_BALL = "FieldBall";
// A pane above the back wall that stops thrown coins; payout coins and field balls pass.
inline constexpr const char* LAYER_THROW_GUARD = "ThrowGuard";
// Volumes that only field balls answer (the drag reset over the field): coins pass through them
// unseen, so a pile under one costs no overlap tests.
inline constexpr const char* LAYER_BALL_SENSOR = "BallSensor";
// The lottery machines' glass and lids: as solid to the balls as any wall, but the tap ray passes
// them, for a player does not touch a pane they see the ball through.
inline constexpr const char* LAYER_GLASS = "Glass";

}  // namespace game
