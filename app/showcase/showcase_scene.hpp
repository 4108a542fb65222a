#pragma once
// The presentation showcase as a scene of the runtime: a carnival table with a heap of real physics
// coins, lamps, the game's logo, a row of counters, a tint slider and a button that drops a coin
// with a sound. It is not one of the game's scenes; it lets the presentation layer be seen and
// tested through the same engine, renderer and UI the game uses.
namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace showcase {

inline constexpr const char* SHOWCASE_SCENE = "Showcase";

// Registers the scene under SHOWCASE_SCENE. `extraCoins` piles that many more coins over the
// table, for stress runs.
void RegisterShowcaseScene(eng::Engine& engine, int extraCoins = 0);
void BuildShowcaseScene(eng::Scene& scene, int extraCoins = 0);

}  // namespace showcase
