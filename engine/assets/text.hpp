#pragma once
// Text from FreeType glyph outlines: UTF-8 strings in any size, with an outline stroked around the
// glyphs, a soft shadow and a gradient fill. Glyphs missing from the first font come from the next
// one in the style's list, so Latin and Japanese mix in one string.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/canvas.hpp"
#include "engine/assets/font.hpp"

namespace eng::assets {

struct TextStyle {
    std::vector<const FontFace*> fonts;  // fallback order; null entries are skipped
    float size = 32.0f;                  // pixels per em
    Paint fill = Solid(Color{1.0f, 1.0f, 1.0f, 1.0f});
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // pixels outside the glyph edge; 0 for none
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f};
    float shadowBlur = 0.0f;  // softening of the shadow, in pixels
    float letterSpacing = 0.0f;  // extra pixels after every glyph
    float lineSpacing = 1.15f;   // line height in ems, for text with '\n'
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// The rasterised string: glyph coverage and outline coverage on one grid, cropped to the ink.
struct TextRaster {
    Mask fill;
    Mask outline;        // covers the fill too; empty when the style has no outline
    glm::vec2 origin{};  // the first line's baseline start, in mask pixels
    int glyphCount = 0;  // glyphs found in some font
    int missingCount = 0;
};

TextRaster RasterizeText(const TextStyle& style, std::string_view utf8);

// Size of the inked box (outline included), in pixels.
glm::vec2 MeasureText(const TextStyle& style, std::string_view utf8);

// The largest size, at most style.size and at least `minSize`, whose ink fits in `box`.
float FitTextSize(const TextStyle& style, std::string_view utf8, glm::vec2 box, float minSize = 6.0f);

// Rasterises at the largest size up to style.size (at least `minSize`) whose ink fits `box`, and
// sets style.size to it, so the fitted raster needs no second pass.
TextRaster RasterizeFitted(TextStyle& style, std::string_view utf8, glm::vec2 box, float minSize = 6.0f);

// Draws an already rasterised string (see DrawText).
glm::vec2 DrawRaster(Image& image, const TextStyle& style, const TextRaster& raster, glm::vec2 anchor,
                     HAlign halign = HAlign::Center, VAlign valign = VAlign::Middle);

// Draws the string with its ink box aligned to `anchor` (e.g. Center/Middle puts the ink's centre
// there). Returns the ink box's top-left corner in the image.
glm::vec2 DrawText(Image& image, const TextStyle& style, std::string_view utf8, glm::vec2 anchor,
                   HAlign halign = HAlign::Center, VAlign valign = VAlign::Middle);

}  // namespace eng::assets
