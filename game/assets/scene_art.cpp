/*
 * Turns pictures and meshes made from code into engine resources, each made when first asked for.
 * SharedImage goes from key to engine texture, and on a miss to the image catalogue for the
 * pixels. The prewarming functions fill that catalogue ahead of time for keys without a texture,
 * so that SharedImage has only the upload left. The catalogue sits on a process-wide shelf by
 * cache folder, while textures and meshes belong to one engine.
 */
#include "game/assets/scene_art.hpp"

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "game/assets/catalog_shelf.hpp"

namespace game::scenes {

namespace {

// The one process-wide object the game keeps on purpose: a cache of pictures made from code, the same
// for every engine, session and scene of the process (see CatalogShelf). It holds no game state.
CatalogShelf<assets::ImageCatalog>& Shelf() {
    static CatalogShelf<assets::ImageCatalog> shelf;
    return shelf;
}

// The prefix keeps these names apart from other textures of the same engine, such as "table.halo".
std::string TextureKey(assets::ImageKey key) { return "image:" + assets::NameOf(key); }

// The keys of those pictures the engine has no texture of yet.
std::vector<assets::ImageKey> WithoutTexture(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    // Order is kept, so background warming makes the pictures in the order the caller listed them.
    std::vector<assets::ImageKey> missing;
    for (assets::ImageKey key : keys)
        if (!engine.Textures().Contains(TextureKey(key))) missing.push_back(key);
    return missing;
}

}  // namespace

assets::ImageCatalog& ImageCatalogFor(eng::Engine& engine) { return Shelf().Take(engine.Device().AssetCacheDirectory()); }

eng::render::MeshId SharedMesh(eng::Engine& engine, const std::string& key,
                               const std::function<eng::render::MeshData()>& make) {
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    // The key alone identifies the mesh: a second call with the same key and another `make` gets
    // the first mesh back.
    return engine.Meshes().Get(key, [&] { return renderer->CreateMesh(make()); });
}

std::array<eng::Sprite, 10> DigitSprites(eng::Engine& engine) {
    std::array<eng::Sprite, 10> digits;
    for (int d = 0; d < 10; ++d) digits[static_cast<size_t>(d)] = SharedImage(engine, {assets::ImageSet::Digit, d});
    return digits;
}

eng::Sprite ImageOutline(assets::ImageKey key) {
    eng::Sprite sprite;
    const assets::ImageSize size = assets::SizeOf(key);
    sprite.pixelWidth = size.width;
    sprite.pixelHeight = size.height;
    // 100 pixels make one unit, so a picture of 600 by 140 becomes 6.0 by 1.4.
    sprite.size = eng::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) / 100.0f;
    return sprite;
}

eng::Sprite SharedImage(eng::Engine& engine, assets::ImageKey key) {
    eng::Sprite sprite = ImageOutline(key);
    // The catalogue is taken inside the callback, not before it: a texture already held then
    // leaves a background job undisturbed.
    if (eng::render::Renderer* renderer = engine.Renderer())
        sprite.texture = engine.Textures().Get(TextureKey(key),
                                               [&] { return renderer->CreateTexture(ImageCatalogFor(engine).Get(key)); });
    return sprite;
}

std::function<void()> ImagePreparation(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    if (!engine.Renderer()) return {};
    std::vector<assets::ImageKey> missing = WithoutTexture(engine, keys);
    if (missing.empty()) return {};
    // Taken now, on the calling thread, so that the job itself needs nothing of the engine. The
    // list is captured by value because the job may run after the caller's `keys` are gone.
    assets::ImageCatalog* catalog = &ImageCatalogFor(engine);
    return [catalog, missing] { catalog->Prewarm(missing); };
}

void PrewarmImages(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    // An empty function tests false, which covers both no renderer and nothing to make.
    if (std::function<void()> job = ImagePreparation(engine, keys)) job();
}

bool WarmingImages(eng::Engine& engine) { return Shelf().Busy(engine.Device().AssetCacheDirectory()); }

bool WarmImagesInBackground(eng::Engine& engine, const std::vector<assets::ImageKey>& keys) {
    if (!engine.Renderer()) return false;
    // Worked out here because the job runs on another thread and must not look into the engine's
    // textures.
    std::vector<assets::ImageKey> missing = WithoutTexture(engine, keys);
    if (missing.empty()) return false;
    return Shelf().RunInBackground(engine.Device().AssetCacheDirectory(),
                                   [missing](assets::ImageCatalog& catalog, const std::atomic<bool>& stop) {
                                       // One at a time, so a stop request is heeded within one picture.
                                       for (assets::ImageKey key : missing) {
                                           if (stop) return;
                                           catalog.Prewarm({key}, 1);
                                       }
                                   });
}

}  // namespace game::scenes
