#pragma once
// Meshes and pictures for scene descriptions, made once per engine (see eng::ResourceCache) and
// shared by every scene that asks again. Without a renderer (headless runs) the ids are 0 and
// nothing is drawn, but sprite sizes are still right so layouts do not change.
//
// The pixels behind the pictures come from one process-wide image catalogue per cache folder
// (see CatalogShelf), which keeps what it paints on disk there (engine.Device().AssetCacheDirectory(),
// the data folder on desktops), so a later start-up loads them instead of painting them again.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"
#include "engine/scene/renderers.hpp"
#include "game/assets/image_catalog.hpp"

namespace eng {
class Engine;
}

namespace game::scenes {

eng::render::MeshId SharedMesh(eng::Engine& engine, const std::string& key,
                               const std::function<eng::render::MeshData()>& make);
// The picture as a sprite whose size is its pixel size / 100 (world units, and canvas units
// through DigitSystem's pixelToUnits of 100).
eng::Sprite SharedImage(eng::Engine& engine, assets::ImageKey key);
// The ten digit pictures, 0 to 9, as a number display takes them.
std::array<eng::Sprite, 10> DigitSprites(eng::Engine& engine);
// The same sprite with its size but no texture yet: for pictures that are made only when first
// shown (SharedImage then makes them).
eng::Sprite ImageOutline(assets::ImageKey key);
// Gets the pixels of the listed pictures ready on worker threads, so the SharedImage calls that
// follow only upload them. Does nothing without a renderer.
void PrewarmImages(eng::Engine& engine, const std::vector<assets::ImageKey>& keys);
// The same as a job to run later, perhaps on another thread while this one does other work: it
// touches only the image catalogue (nothing of the engine), and nothing else may use that until
// it is done. Empty when there is nothing to make.
std::function<void()> ImagePreparation(eng::Engine& engine, const std::vector<assets::ImageKey>& keys);

// Starts making the listed pictures (those the engine has no texture of yet) one after another on
// a background thread, so that they are ready when first shown. Anything that needs the catalogue
// sooner stops the job after its current picture (see CatalogShelf). False when nothing was
// started (no renderer, nothing to make, a job still running, no threads on this platform).
bool WarmImagesInBackground(eng::Engine& engine, const std::vector<assets::ImageKey>& keys);
// Whether such a job is still running (asking does not stop it).
bool WarmingImages(eng::Engine& engine);

// The catalogue the engine's pictures come from (its device's data folder's). Taking it stops a
// background job on it (waiting for the picture in hand).
assets::ImageCatalog& ImageCatalogFor(eng::Engine& engine);

}  // namespace game::scenes
