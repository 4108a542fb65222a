/*
 * Uploads the table's finish pictures as engine textures, each under its own fixed key, and wraps
 * the halo and the glint as square sprites.
 */
#include "game/assets/table_finish_textures.hpp"

#include "engine/engine.hpp"
#include "game/assets/table_finish.hpp"

namespace game::scenes {

namespace {

template <class Paint>
eng::render::TextureId Texture(eng::Engine& engine, const char* key, Paint paint) {
    eng::render::Renderer* renderer = engine.Renderer();
    if (!renderer) return 0;
    // Painting happens inside the callback, so a texture already held costs no new pixels.
    return engine.Textures().Get(key, [renderer, paint] { return renderer->CreateTexture(paint()); });
}

eng::Sprite Square(eng::render::TextureId texture, float size) {
    eng::Sprite s;
    s.texture = texture;
    s.size = eng::vec2(size);
    // 64 is the default size of HaloPicture and GlintPicture, which are called without a size.
    // Changing either default means changing this too.
    s.pixelWidth = s.pixelHeight = 64;
    return s;
}

}  // namespace

eng::render::TextureId CoinFaceTexture(eng::Engine& engine) {
    return Texture(engine, "table.coin_face", [] { return assets::CoinFacePicture(); });
}

eng::Sprite HaloSprite(eng::Engine& engine, float size) {
    return Square(Texture(engine, "table.halo", [] { return assets::HaloPicture(); }), size);
}

eng::Sprite GlintSprite(eng::Engine& engine, float size) {
    return Square(Texture(engine, "table.glint", [] { return assets::GlintPicture(); }), size);
}

eng::render::TextureId PanelTexture(eng::Engine& engine) {
    return Texture(engine, "table.panel", [] { return assets::PanelPicture(); });
}

}  // namespace game::scenes
