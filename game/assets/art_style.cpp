/*
 * Draws the shared look of the pictures by stacking simple fills, outer layers first. The panel,
 * glint and lettering routines are the building blocks, which LabelButton and DrawCoin combine.
 * Many measures are fractions of the shape's own size with a lower limit in pixels, so small
 * pictures keep a visible edge. Loading the fonts and naming them for the cache go through the
 * same two lookups, so both look for the same files.
 */
#include "game/assets/art_style.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace game::assets {

using namespace eng::assets;

namespace {

std::optional<std::string> LatinFontPath() {
    return FindFontFile({"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "LiberationSans-Bold.ttf", "FreeSansBold.ttf", "DejaVuSans.ttf"});
}

std::optional<std::string> JapaneseFontPath() {
    return FindFontFile({"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf", "NotoSansCJK-Black.ttc", "NotoSansCJK-Regular.ttc",
                         "NotoSansCJKjp-Regular.otf", "NotoSerifCJK-Bold.ttc"});
}

}  // namespace

ArtFonts ArtFonts::Load() {
    ArtFonts fonts;
    if (std::optional<std::string> path = LatinFontPath()) fonts.latin = FontFace::Open(*path);
    if (std::optional<std::string> path = JapaneseFontPath()) fonts.japanese = FontFace::Open(*path, "JP");
    return fonts;
}

// Only file names and sizes go in, so the same font in another directory gives the same result.
// With neither font present the text hashed is none:0;none:0;.
std::string ArtFonts::Identity() {
    // A short hash of the font files' names and sizes: enough to notice a different or updated font.
    std::string id;
    for (const std::optional<std::string>& path : {LatinFontPath(), JapaneseFontPath()}) {
        std::error_code ec;
        uintmax_t size = path ? std::filesystem::file_size(*path, ec) : 0;
        // file_size reports failure through ec and then returns a huge value, so a failed query is
        // written as 0.
        id += (path ? std::filesystem::path(*path).filename().string() : std::string("none")) + ":" + std::to_string(ec ? 0 : size) + ";";
    }
    // This is 32-bit FNV-1a. The cast to uint8_t keeps bytes above 127 from being sign-extended
    // where char is signed, which would change the hash between platforms.
    uint32_t hash = 2166136261u;
    for (char c : id) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", hash);
    return buffer;
}

// The style holds bare pointers to this object's faces, null for a missing font, so the ArtFonts
// has to outlive the styles it makes.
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
    // The ellipse is centred 5% below the top and reaches down another 50%, so it ends where the
    // gradient does: on a shape 200 high, 110 below the top.
    Shape sheen = Intersect(Grow(shape, -std::max(2.0f, size.y * 0.06f)), Ellipse(center, glm::vec2(size.x * 0.62f, size.y * 0.5f)));
    Fill(image, sheen,
         LinearGradient(glm::vec2(0.0f, b.min.y), glm::vec2(0.0f, b.min.y + size.y * 0.55f),
                        WithAlpha(palette::kWhite, strength), WithAlpha(palette::kWhite, 0.02f)));
}

void GlossyPanel(Image& image, const Shape& shape, Color body, Color rim, float rimWidth) {
    Bounds b = shape.bounds;
    float h = b.max.y - b.min.y;
    float rimInset = std::max(1.5f, rimWidth * 0.25f);
    // Each layer is painted only where the next one will not cover it: the panel is opaque, so
    // the shadow, the dark edge and the rim are bands, and only the body fills the whole area.
    Shape shadow = Translate(shape, glm::vec2(0.0f, std::max(2.0f, h * 0.04f)));
    DropShadow(image, Subtract(shadow, Grow(shape, -2.0f)), glm::vec2(0.0f), std::max(2.0f, h * 0.05f), WithAlpha(palette::kInk, 0.55f));
    // With a rimWidth of 12 the inset is 3: ink from the edge to 3, rim from 3 to 12, body inside.
    // Ink and rim each run 1 further under the next layer, so no gap shows at the smoothed edges.
    Shape rimShape = Grow(shape, -rimInset);
    Shape inner = Grow(shape, -rimWidth);
    Fill(image, Subtract(shape, Grow(rimShape, -1.0f)), palette::kInk);
    Fill(image, Subtract(rimShape, Grow(inner, -1.0f)),
         LinearGradient(glm::vec2(0.0f, b.min.y), glm::vec2(0.0f, b.max.y),
                        {{0.0f, Shade(rim, 0.55f)}, {0.45f, rim}, {1.0f, Shade(rim, -0.35f)}}));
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
    style.outlineColor = outline;
    TextRaster raster = RasterizeFitted(style, text, box);
    style.shadowColor = WithAlpha(palette::kInk, 0.5f);
    style.shadowOffset = glm::vec2(0.0f, std::max(1.0f, style.size * 0.06f));
    style.shadowBlur = style.size * 0.05f;
    // The gradient is made after rasterizing because it spans the finished letters: 80 high around
    // y = 100 it runs from 60 to 140, and the two colours change over between 96 and 104, which
    // gives the crisp candy band.
    float y0 = center.y - static_cast<float>(raster.fill.height) * 0.5f, y1 = center.y + static_cast<float>(raster.fill.height) * 0.5f;
    style.fill = LinearGradient(glm::vec2(0.0f, y0), glm::vec2(0.0f, y1),
                                {{0.0f, Shade(top, 0.35f)}, {0.45f, top}, {0.55f, bottom}, {1.0f, Shade(bottom, -0.2f)}});
    DrawRaster(image, style, raster, center);
}

// The ink disc reaches past the radius by 8%, at least 2, so a coin of radius 50 needs 54 clear
// pixels around its centre.
void DrawCoin(Image& image, glm::vec2 center, float radius) {
    Fill(image, Grow(Circle(center, radius), std::max(2.0f, radius * 0.08f)), palette::kInk);
    Fill(image, Circle(center, radius),
         LinearGradient(center - glm::vec2(radius), center + glm::vec2(radius),
                        {{0.0f, palette::kGoldLight}, {0.5f, palette::kGold}, {1.0f, palette::kGoldDeep}}));
    Fill(image, Circle(center, radius * 0.78f),
         LinearGradient(center + glm::vec2(radius), center - glm::vec2(radius), palette::kGoldLight, palette::kGoldDeep));
    Fill(image, Star(center, radius * 0.5f, radius * 0.22f, 5), WithAlpha(Hex(0xFFF8D8), 0.9f));
    Fill(image, Outline(Circle(center, radius * 0.78f), std::max(1.0f, radius * 0.05f)), WithAlpha(palette::kGoldDeep, 0.8f));
    Sparkle(image, center + glm::vec2(radius * 0.45f, -radius * 0.5f), radius * 0.35f);
}

Shape ButtonShape(const Image& image, float margin) {
    glm::vec2 half = glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) * 0.5f - glm::vec2(margin);
    // Shifts the body up by a quarter of the margin to leave more room for the shadow: in an image
    // 100 high with margin 8 there are 6 above and 10 below. The corner radius of half the height
    // makes the pill ends.
    return RoundedRect(CenterOf(image) - glm::vec2(0.0f, margin * 0.25f), half, half.y);
}

void LabelButton(Image& image, const TextStyle& font, std::string_view text, Color body, Color rim, Color textTop, Color textBottom) {
    Shape shape = ButtonShape(image);
    GlossyPanel(image, shape, body, rim, std::max(5.0f, static_cast<float>(image.height) * 0.07f));
    // Narrower than the body by 0.6 of the image height, so the letters stay clear of the round
    // ends: a 300 x 100 image gives a body of 284 x 84 and a box of 224 x 54.
    glm::vec2 box = (shape.bounds.max - shape.bounds.min) - glm::vec2(static_cast<float>(image.height) * 0.6f, static_cast<float>(image.height) * 0.3f);
    CandyText(image, font, text, CenterOf(image) - glm::vec2(0.0f, 2.0f), box, textTop, textBottom);
}

glm::vec2 CenterOf(const Image& image) { return glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) * 0.5f; }

}  // namespace game::assets
