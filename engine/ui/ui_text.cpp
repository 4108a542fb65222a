/*
 * Redraws a label's picture only when its text, size, style version or fonts differ from the last
 * attempt, then gives it to a renderer as a texture or keeps it as an image. PictureCenter relies
 * on the size Refresh leaves behind. The renderer that made a texture must still exist when the
 * label redraws or is destroyed.
 */
#include "engine/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/canvas.hpp"

namespace eng::ui {

void UiText::SetStyle(assets::TextStyle style) {
    style_ = std::move(style);
    ++styleVersion_;
}

UiText::~UiText() {
    if (textureOwner_) textureOwner_->DestroyTexture(texture_);
}

bool UiText::Refresh(render::Renderer* renderer, const std::vector<const assets::FontFace*>& defaultFonts) {
    const std::vector<const assets::FontFace*>& fonts = style_.fonts.empty() ? defaultFonts : style_.fonts;
    if (text == rasterText_ && fontSize == rasterFontSize_ && styleVersion_ == rasterStyleVersion_ && fonts == rasterFonts_) return false;
    // Stored before the early returns below, so a label that cannot be drawn is not tried again
    // every frame.
    rasterText_ = text;
    rasterFontSize_ = fontSize;
    rasterStyleVersion_ = styleVersion_;
    rasterFonts_ = fonts;

    // Labels that change often (counters, messages) would otherwise pile up textures.
    if (textureOwner_) textureOwner_->DestroyTexture(texture_);
    texture_ = 0;
    textureOwner_ = nullptr;
    rasterSize_ = glm::vec2(0.0f);
    image_ = {};
    const bool hasFont = std::any_of(fonts.begin(), fonts.end(), [](const assets::FontFace* f) { return f != nullptr; });
    // The old picture is already gone here, so false can also mean the label became blank.
    if (text.empty() || fontSize <= 0.0f || !hasFont) return false;

    assets::TextStyle style = style_;
    style.fonts = fonts;
    style.size = fontSize;
    const glm::vec2 ink = assets::MeasureText(style, text);
    if (ink.x <= 0.0f || ink.y <= 0.0f) return false;
    // Room for the shadow, plus a pixel so the edge texels of the ink are not clamped by sampling.
    const float reach = std::ceil(std::max(std::abs(style.shadowOffset.x), std::abs(style.shadowOffset.y)) + style.shadowBlur) + 1.0f;
    // Ink 100.2 by 40 with shadow offset (3, -4) and blur 2 gives reach 7, so 115 by 54 pixels.
    const glm::ivec2 pixels(glm::ceil(ink + 2.0f * reach));
    render::ImageData image = assets::MakeImage(pixels.x, pixels.y);
    assets::DrawText(image, style, text, glm::vec2(pixels) * 0.5f);

    ++rasterCount_;
    rasterSize_ = glm::vec2(pixels);
    if (renderer) {
        texture_ = renderer->CreateTexture(image);
        textureOwner_ = renderer;
    }
    else
        image_ = std::move(image);
    return true;
}

glm::vec2 UiText::PictureCenter(glm::vec2 rectMin, glm::vec2 rectSize) const {
    glm::vec2 c = rectMin + rectSize * 0.5f;
    // With rectMin.x 10, width 200 and a picture 60 wide, left gives 40, centre 110 and right 180.
    if (horizontal == assets::HAlign::Left) c.x = rectMin.x + rasterSize_.x * 0.5f;
    if (horizontal == assets::HAlign::Right) c.x = rectMin.x + rectSize.x - rasterSize_.x * 0.5f;
    // The frame's y points up, so the top is the far edge.
    if (vertical == assets::VAlign::Top) c.y = rectMin.y + rectSize.y - rasterSize_.y * 0.5f;
    if (vertical == assets::VAlign::Bottom) c.y = rectMin.y + rasterSize_.y * 0.5f;
    return c;
}

}  // namespace eng::ui
