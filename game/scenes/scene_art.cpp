#include "game/scenes/scene_art.hpp"

#include <map>
#include <utility>

#include "engine/engine.hpp"

namespace game::scenes {

namespace {

std::map<std::pair<const void*, std::string>, eng::render::MeshId>& Meshes() {
    static std::map<std::pair<const void*, std::string>, eng::render::MeshId> meshes;
    return meshes;
}

std::map<std::pair<const void*, assets::ImageKey>, eng::render::TextureId>& Textures() {
    static std::map<std::pair<const void*, assets::ImageKey>, eng::render::TextureId> textures;
    return textures;
}

assets::ImageCatalog& Catalog() {
    static assets::ImageCatalog catalog;
    return catalog;
}

}  // namespace

eng::render::MeshId SharedMesh(eng::Engine& engine, const std::string& key,
                               const std::function<eng::render::MeshData()>& make) {
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    auto [it, fresh] = Meshes().try_emplace({renderer, key}, 0);
    if (fresh) it->second = renderer->CreateMesh(make());
    return it->second;
}

eng::Sprite SharedImage(eng::Engine& engine, assets::ImageKey key) {
    eng::Sprite sprite;
    const assets::ImageSize size = assets::SizeOf(key);
    sprite.pixelWidth = size.width;
    sprite.pixelHeight = size.height;
    sprite.size = eng::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) / 100.0f;
    if (eng::render::Renderer* renderer = engine.Renderer()) {
        auto [it, fresh] = Textures().try_emplace({renderer, key}, 0);
        if (fresh) it->second = renderer->CreateTexture(Catalog().Get(key));
        sprite.texture = it->second;
    }
    return sprite;
}

}  // namespace game::scenes
