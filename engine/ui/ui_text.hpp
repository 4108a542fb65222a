#pragma once
// A text label inside its object's UiRect, aligned to the rectangle's sides or centre. The string
// is rasterised (one canvas unit per pixel at `fontSize`) only when the text, size or style change;
// the colour only tints the picture, so colour and fades cost nothing.
//
// Fonts come from the style; a style without fonts uses the UiSystem's default fonts.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/text.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/scene/component.hpp"

namespace eng::ui {

class UiText final : public ComponentOf<UiText> {
public:
    UiText() = default;
    explicit UiText(std::string text_, float fontSize_ = 48.0f, glm::vec4 color_ = glm::vec4(1.0f))
        : text(std::move(text_)), fontSize(fontSize_), color(color_) {}
    // A copy (a template's instance) makes its own picture: the texture belongs to the original.
    UiText(const UiText& o)
        : ComponentOf<UiText>(o), text(o.text), fontSize(o.fontSize), color(o.color), horizontal(o.horizontal),
          vertical(o.vertical), raycastTarget(o.raycastTarget), visible(o.visible), style_(o.style_) {}
    ~UiText() override;

    std::string text;  // UTF-8; '\n' breaks lines
    float fontSize = 48.0f;
    glm::vec4 color{1.0f};
    assets::HAlign horizontal = assets::HAlign::Center;
    assets::VAlign vertical = assets::VAlign::Middle;
    bool raycastTarget = false;  // labels let touches through to what they label
    bool visible = true;

    // Outline, shadow, gradient fill, spacing and fonts. The style's own size is ignored (fontSize
    // rules). The default fill is white, so `color` alone decides the colour.
    void SetStyle(assets::TextStyle style);
    const assets::TextStyle& Style() const { return style_; }

    // Brings the picture up to date with the text; uploads it when a renderer is given, else keeps
    // the image (headless runs). Returns true when it rasterised.
    bool Refresh(render::Renderer* renderer, const std::vector<const assets::FontFace*>& defaultFonts);

    render::TextureId Texture() const { return texture_; }
    // Size of the picture in canvas units (before the element's scale); zero for empty text.
    glm::vec2 RasterSize() const { return rasterSize_; }
    // The picture itself, kept only when there is no renderer to hold it.
    const render::ImageData& Image() const { return image_; }
    int RasterCount() const { return rasterCount_; }

    // Where the picture goes inside a rectangle [rectMin, rectMin + rectSize] of the element's frame.
    glm::vec2 PictureCenter(glm::vec2 rectMin, glm::vec2 rectSize) const;

private:
    assets::TextStyle style_;
    uint64_t styleVersion_ = 0;

    // What the current picture was made from.
    std::string rasterText_;
    float rasterFontSize_ = -1.0f;
    uint64_t rasterStyleVersion_ = ~uint64_t{0};
    std::vector<const assets::FontFace*> rasterFonts_;

    render::TextureId texture_ = 0;
    render::Renderer* textureOwner_ = nullptr;  // made texture_, frees it
    glm::vec2 rasterSize_{0.0f};
    render::ImageData image_;
    int rasterCount_ = 0;
};

}  // namespace eng::ui
