#pragma once
// The table's finish pictures (game/assets/table_finish.hpp) as textures and sprites, made once per
// engine. Without a renderer the ids are 0, as for every picture of a headless run.
#include "engine/render/render_frame.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class Engine;
}

namespace game::scenes {

eng::render::TextureId CoinFaceTexture(eng::Engine& engine);
// Square sprites of `size` world units.
eng::Sprite HaloSprite(eng::Engine& engine, float size);
eng::Sprite GlintSprite(eng::Engine& engine, float size);
eng::render::TextureId PanelTexture(eng::Engine& engine);

}  // namespace game::scenes
