#include "game/assets/art_style.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game::assets {

using namespace eng::assets;

ArtFonts ArtFonts::Load() {
    ArtFonts fonts;
    if (std::optional<std::string> path = FindFontFile({"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "LiberationSans-Bold.ttf",
                                                        "FreeSansBold.ttf", "DejaVuSans.ttf"}))
        fonts.latin = FontFace::Open(*path);
    if (std::optional<std::string> path = FindFontFile({"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf", "NotoSansCJK-Black.ttc",
                                                        "NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSerifCJK-Bold.ttc"}))
        fonts.japanese = FontFace::Open(*path, "JP");
    return fonts;
}

TextStyle ArtFonts::Latin(float size) const {
    TextStyle style;
    style.fonts = {latin.get(), japanese.get()};
    style.size = size;
    return style;
}

TextStyle ArtFonts::Japanese(float size) const {
    TextStyle style;
    style.fonts = {japanese.get(), latin.get()};
    style.size = size;
    return style;
}

void Gloss(Image& image, const Shape& shape, float strength) {
    Bounds b = shape.bounds;
    glm::vec2 size = b.max - b.min;
    glm::vec2 center((b.min.x + b.max.x) * 0.5f, b.min.y + size.y * 0.05f);
    Shape sheen = Intersect(Grow(shape, -std::max(2.0f, size.y * 0.06f)), Ellipse(center, glm::vec2(size.x * 0.62f, size.y * 0.5f)));
    Fill(image, sheen,
         LinearGradient(glm::vec2(0.0f, b.min.y), glm::vec2(0.0f, b.min.y + size.y * 0.55f),
                        WithAlpha(palette::kWhite, strength), WithAlpha(palette::kWhite, 0.02f)));
}

void GlossyPanel(Image& image, const Shape& shape, Color body, Color rim, float rimWidth) {
    Bounds b = shape.bounds;
    float h = b.max.y - b.min.y;
    DropShadow(image, shape, glm::vec2(0.0f, std::max(2.0f, h * 0.04f)), std::max(2.0f, h * 0.05f), WithAlpha(palette::kInk, 0.55f));
    Fill(image, shape, palette::kInk);
    Shape rimShape = Grow(shape, -std::max(1.5f, rimWidth * 0.25f));
    Fill(image, rimShape,
         LinearGradient(glm::vec2(0.0f, b.min.y), glm::vec2(0.0f, b.max.y),
                        {{0.0f, Shade(rim, 0.55f)}, {0.45f, rim}, {1.0f, Shade(rim, -0.35f)}}));
    Shape inner = Grow(shape, -rimWidth);
    Fill(image, inner,
         LinearGradient(glm::vec2(0.0f, b.min.y), glm::vec2(0.0f, b.max.y),
                        {{0.0f, Shade(body, 0.35f)}, {0.5f, body}, {1.0f, Shade(body, -0.3f)}}));
    Gloss(image, inner, 0.4f);
}

void Sparkle(Image& image, glm::vec2 center, float radius, Color color) {
    Shape star = Star(center, radius, radius * 0.18f, 4);
    Glow(image, Circle(center, radius * 0.15f), radius * 0.6f, WithAlpha(color, 0.6f));
    Fill(image, star, color);
}

void CandyText(Image& image, const TextStyle& base, std::string_view text, glm::vec2 center, glm::vec2 box, Color top, Color bottom,
               Color outline, float outlineRatio) {
    TextStyle style = base;
    style.outlineWidth = std::max(1.5f, style.size * outlineRatio);
    style.size = FitTextSize(style, text, box);
    style.outlineWidth = std::max(1.5f, style.size * outlineRatio);
    style.outlineColor = outline;
    style.shadowColor = WithAlpha(palette::kInk, 0.5f);
    style.shadowOffset = glm::vec2(0.0f, std::max(1.0f, style.size * 0.06f));
    style.shadowBlur = style.size * 0.05f;
    glm::vec2 ink = MeasureText(style, text);
    float y0 = center.y - ink.y * 0.5f, y1 = center.y + ink.y * 0.5f;
    style.fill = LinearGradient(glm::vec2(0.0f, y0), glm::vec2(0.0f, y1),
                                {{0.0f, Shade(top, 0.35f)}, {0.45f, top}, {0.55f, bottom}, {1.0f, Shade(bottom, -0.2f)}});
    DrawText(image, style, text, center);
}

glm::vec2 CenterOf(const Image& image) { return glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) * 0.5f; }

}  // namespace game::assets
