#pragma once
// Putting a scene's context in: the one way its components reach the run's state and event log,
// and beside it the scene's own music player, which the context refers to. Here, above the state,
// because the player is media's.
namespace eng {
class Scene;
}

namespace game {

struct GameContext;
struct GameSession;

// Puts a fresh context for `session` into `scene`, with a music player of its own; a scene
// builder calls it before it adds any component (components may ask for the context as soon as
// they are added).
GameContext& InstallGameContext(eng::Scene& scene, GameSession& session);

}  // namespace game
