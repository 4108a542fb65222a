#pragma once
// A picture filling its object's UiRect: a region of a texture (texture 0 is plain white, for solid
// panels), tinted by a colour whose alpha is the opacity.
#include <glm/glm.hpp>

#include "engine/render/render_frame.hpp"
#include "engine/scene/component.hpp"

namespace eng::ui {

class UiImage final : public ComponentOf<UiImage> {
public:
    UiImage() = default;
    explicit UiImage(render::TextureId texture_, glm::vec4 color_ = glm::vec4(1.0f)) : texture(texture_), color(color_) {}

    render::TextureId texture = 0;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::vec4 color{1.0f};
    // Takes pointer hits over its rectangle (even where it is transparent); false lets them through.
    bool raycastTarget = true;
    // Room past each side of the rectangle (in its own units) that takes hits too: a picture
    // smaller than a fingertip keeps a touch target a finger can find (see touch_targets.hpp).
    glm::vec2 hitMargin{0.0f};
    // Hidden images are neither drawn nor hit.
    bool visible = true;

    // Any sprite type with `texture` and `uvRect` (the scene's eng::Sprite, an atlas entry).
    template <class SpriteLike>
    void SetSprite(const SpriteLike& sprite) {
        texture = sprite.texture;
        uvRect = sprite.uvRect;
    }

    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace eng::ui
