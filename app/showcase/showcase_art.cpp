#include "app/showcase/showcase_art.hpp"

#include "engine/engine.hpp"
#include "game/assets/scene_art.hpp"

namespace showcase {

// The game's shared stores, under names of our own so the showcase never takes a game mesh or
// picture.
eng::render::MeshId ShowcaseMesh(eng::Engine& engine, const std::string& key,
                                 const std::function<eng::render::MeshData()>& make) {
    return game::scenes::SharedMesh(engine, "showcase:" + key, make);
}

eng::render::TextureId ShowcaseTexture(eng::Engine& engine, const std::string& key,
                                       const std::function<eng::render::ImageData()>& paint) {
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    return engine.Textures().Get("showcase:" + key, [&] { return renderer->CreateTexture(paint()); });
}

}  // namespace showcase
