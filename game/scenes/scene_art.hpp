#pragma once
// Meshes and pictures for scene descriptions, made once per renderer and shared by every scene
// that asks again. Without a renderer (headless runs) the ids are 0 and nothing is drawn, but
// sprite sizes are still right so layouts do not change.
#include <functional>
#include <string>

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

}  // namespace game::scenes
