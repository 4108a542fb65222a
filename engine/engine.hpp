#pragma once
// The runtime's root: clocks, the seeded generator, input, physics settings, services and the
// current scene. The app (or a test) calls Frame() once per frame; nothing else drives the game.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resource_cache.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace render { class Renderer; }
namespace audio { class AudioDevice; }
class DeviceServices;

using SceneBuilder = std::function<void(Scene&)>;
using WorldFactory = std::function<std::unique_ptr<phys::World>()>;

struct PhysicsSettings {
    vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
};

struct EngineConfig {
    uint64_t seed = 1;
    WorldFactory makeWorld;                   // required
    // The services below must outlive the engine: scenes free what they made in them.
    render::Renderer* renderer = nullptr;     // null: nothing is drawn
    audio::AudioDevice* audio = nullptr;      // null: silent
    DeviceServices* device = nullptr;         // null: a headless device (English, links not opened)
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Random& Rng() { return random_; }
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }
    LayerRegistry& Layers() { return layers_; }
    render::Renderer* Renderer() const { return config_.renderer; }
    audio::AudioDevice* Audio() const { return config_.audio; }
    DeviceServices& Device() const { return *config_.device; }

    // What scenes share in the devices, made once per engine (see ResourceCache).
    ResourceCache& Meshes() { return meshes_; }
    ResourceCache& Textures() { return textures_; }
    ResourceCache& Clips() { return clips_; }

    // Physics settings outlive scenes: a new scene's world starts with them.
    const PhysicsSettings& Physics() const { return physics_; }
    void SetGravity(vec3 g);
    void SetSolverIterations(int iterations);
    void SetLayerCollision(int a, int b, bool collide);

    // Scene descriptions by name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Replaces the current scene at the end of the frame (at once if no frame is running).
    void LoadScene(const std::string& name);
    Scene* CurrentScene() const { return scene_.get(); }

    // The screen UI of the current scene: pointer events go out after the frame's physics steps
    // and before Update().
    ui::UiSystem& Ui() { return ui_; }

    // One frame of `realSeconds` real time. See engine/scene/scene.hpp for the order of work.
    void Frame(float realSeconds);
    // What to draw for the frame just run: the scene's renderers between their last two physics
    // poses, then the screen UI.
    void BuildFrame(render::RenderFrame& frame);
    // Application quit: every component's OnApplicationQuit, once.
    void Quit();
    bool HasQuit() const { return quit_; }
    // The application went to the background (a hidden browser tab, a phone's home button) or
    // came back: every component's OnApplicationPause. The host stops calling Frame() meanwhile.
    void Pause(bool paused);
    bool Paused() const { return paused_; }

private:
    void Step();
    void ApplySceneChange();

    EngineConfig config_;
    std::unique_ptr<DeviceServices> ownDevice_;
    Clock clock_;
    Random random_;
    InputState input_;
    LayerRegistry layers_;
    PhysicsSettings physics_;
    bool layerCollide_[LayerRegistry::kCount][LayerRegistry::kCount];
    std::map<std::string, SceneBuilder> builders_;
    ResourceCache meshes_;
    ResourceCache textures_;
    ResourceCache clips_;
    ui::UiSystem ui_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool inFrame_ = false;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace eng
