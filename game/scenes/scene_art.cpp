/*
 * Hands out sprites and meshes that are made on first request and then reused through the engine's
 * caches. Images pass through two stages: the folder's catalogue supplies the pixels, and the
 * texture cache holds what the renderer made of them. ImagePreparation runs the first stage ahead
 * of time, so a later SharedImage mainly has the texture left to create.
 */
#include "game/scenes/scene_art.hpp"

#include <map>
#include <memory>

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"

namespace game::scenes {

namespace {

// Painted pixels are plain data, safe to share between engines; what a folder's cache holds
// belongs to that folder, so each folder has its own catalogue.
assets::ImageCatalog& CatalogIn(const std::string& folder) {
    static std::map<std::string, std::unique_ptr<assets::ImageCatalog>> catalogs;
    std::unique_ptr<assets::ImageCatalog>& catalog = catalogs[folder];
    if (!catalog) catalog = std::make_unique<assets::ImageCatalog>(folder);
    return *catalog;
}

}  // namespace

assets::ImageCatalog& ImageCatalogFor(eng::Engine& engine) { return CatalogIn(engine.Device().DataDirectory()); }

eng::render::MeshId SharedMesh(eng::Engine& engine, const std::string& key,
                               const std::function<eng::render::MeshData()>& make) {
    eng::render::Renderer* renderer = engine.Renderer();
    // Leaving before the cache is touched keeps an id of 0 from being stored under the key.
    if (!renderer) return 0;
    return engine.Meshes().Get(key, [&] { return renderer->CreateMesh(make()); });
}

eng::Sprite ImageOutline(assets::ImageKey key) {
    eng::Sprite sprite;
    const assets::ImageSize size = assets::SizeOf(key);
    sprite.pixelWidth = size.width;
    sprite.pixelHeight = size.height;
    // At 100 pixels to a unit, a 250 x 100 picture becomes 2.5 x 1.0 units.
    sprite.size = eng::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) / 100.0f;
    return sprite;
}

eng::Sprite SharedImage(eng::Engine& engine, assets::ImageKey key) {
    eng::Sprite sprite = ImageOutline(key);
    if (eng::render::Renderer* renderer = engine.Renderer())
        sprite.texture = engine.Textures().Get("image:" + assets::NameOf(key),
                                               [&] { return renderer->CreateTexture(ImageCatalogFor(engine).Get(key)); });
    return sprite;
}

// The texture cache is checked here, on the calling thread; the returned job uses only the
// catalogue and its own copy of the keys. An empty function means there is nothing to make, so
// test it before calling.
std::function<void()> ImagePreparation(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    if (!engine.Renderer()) return {};
    std::vector<assets::ImageKey> missing;
    for (assets::ImageKey key : keys)
        if (!engine.Textures().Contains("image:" + assets::NameOf(key))) missing.push_back(key);
    if (missing.empty()) return {};
    assets::ImageCatalog* catalog = &ImageCatalogFor(engine);
    return [catalog, missing] { catalog->Prewarm(missing); };
}

void PrewarmImages(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    if (std::function<void()> job = ImagePreparation(engine, keys)) job();
}

}  // namespace game::scenes
