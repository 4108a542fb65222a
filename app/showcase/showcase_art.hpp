#pragma once
// The showcase's meshes and painted textures, made once per engine and shared by every load of
// the scene. Without a renderer (headless runs) the ids are 0 and nothing is drawn.
#include <functional>
#include <string>

#include "engine/render/render_frame.hpp"

namespace eng {
class Engine;
}

namespace showcase {

eng::render::MeshId ShowcaseMesh(eng::Engine& engine, const std::string& key,
                                 const std::function<eng::render::MeshData()>& make);
eng::render::TextureId ShowcaseTexture(eng::Engine& engine, const std::string& key,
                                       const std::function<eng::render::ImageData()>& paint);

}  // namespace showcase
