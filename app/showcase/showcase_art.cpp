#include "app/showcase/showcase_art.hpp"

#include <map>
#include <utility>

#include "engine/engine.hpp"
#include "game/scenes/scene_art.hpp"

namespace showcase {

eng::render::MeshId ShowcaseMesh(eng::Engine& engine, const std::string& key,
                                 const std::function<eng::render::MeshData()>& make) {
    // The game's shared store, under names of our own so the showcase never takes a game mesh.
    return game::scenes::SharedMesh(engine, "showcase:" + key, make);
}

eng::render::TextureId ShowcaseTexture(eng::Engine& engine, const std::string& key,
                                       const std::function<eng::render::ImageData()>& paint) {
    static std::map<std::pair<const void*, std::string>, eng::render::TextureId> textures;
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    auto [it, fresh] = textures.try_emplace({renderer, key}, 0);
    if (fresh) it->second = renderer->CreateTexture(paint());
    return it->second;
}

}  // namespace showcase
