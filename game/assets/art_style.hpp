#pragma once
// The house style of Coin Carnival's pictures: a bright candy palette, thick dark outlines, glossy
// highlights and chunky gold-rimmed panels, shared by every painter so the set looks like one game.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/canvas.hpp"
#include "engine/assets/font.hpp"
#include "engine/assets/text.hpp"

namespace game::assets {

using eng::assets::Color;
using eng::assets::Image;
using eng::assets::Shape;

namespace palette {
constexpr Color kInk = eng::assets::Hex(0x1B0F33);  // outlines
constexpr Color kWhite = eng::assets::Hex(0xFFFFFF);
constexpr Color kGold = eng::assets::Hex(0xFFCF33);
constexpr Color kGoldLight = eng::assets::Hex(0xFFF2A8);
constexpr Color kGoldDeep = eng::assets::Hex(0xC97A00);
constexpr Color kRed = eng::assets::Hex(0xF0263C);
constexpr Color kPink = eng::assets::Hex(0xFF4FA3);
constexpr Color kOrange = eng::assets::Hex(0xFF8A1F);
constexpr Color kYellow = eng::assets::Hex(0xFFE23B);
constexpr Color kGreen = eng::assets::Hex(0x2FD15A);
constexpr Color kCyan = eng::assets::Hex(0x22D3FF);
constexpr Color kBlue = eng::assets::Hex(0x2A6CFF);
constexpr Color kPurple = eng::assets::Hex(0x9B3DFF);
constexpr Color kNavy = eng::assets::Hex(0x16124A);
constexpr Color kSilver = eng::assets::Hex(0xDDE3EE);
constexpr Color kGrey = eng::assets::Hex(0x6B6F80);
}  // namespace palette

// Fonts from the system's font packages; any of them may be missing, and painters then leave the
// lettering out rather than fail.
struct ArtFonts {
    std::unique_ptr<eng::assets::FontFace> latin;     // heavy sans for Latin lettering
    std::unique_ptr<eng::assets::FontFace> japanese;  // CJK face for Japanese lettering

    static ArtFonts Load();
    // Which font files Load would open (paths and sizes), to tell cached pictures apart.
    static std::string Identity();
    eng::assets::TextStyle Latin(float size) const;     // Latin first, Japanese as fallback
    eng::assets::TextStyle Japanese(float size) const;  // Japanese first
};

// A glossy candy panel: soft drop shadow, top-lit body gradient, rim and a highlight across the
// upper half.
void GlossyPanel(Image& image, const Shape& shape, Color body, Color rim, float rimWidth);
// A white sheen over the upper part of the shape.
void Gloss(Image& image, const Shape& shape, float strength = 0.45f);
// A four-pointed glint.
void Sparkle(Image& image, glm::vec2 center, float radius, Color color = palette::kWhite);

// Bold lettering with a top-to-bottom two-colour fill, a dark outline and a drop shadow, centred at
// `center` and shrunk to fit `box` if needed.
void CandyText(Image& image, const eng::assets::TextStyle& base, std::string_view text, glm::vec2 center, glm::vec2 box,
               Color top, Color bottom, Color outline = palette::kInk, float outlineRatio = 0.09f);

glm::vec2 CenterOf(const Image& image);

// A gold coin seen face-on, with rim and embossed star.
void DrawCoin(Image& image, glm::vec2 center, float radius);
// A pill-shaped glossy button body filling the image with a margin for its shadow.
Shape ButtonShape(const Image& image, float margin = 8.0f);
// A button: glossy body in `body`, rim in `rim`, lettering centred (shrunk to fit).
void LabelButton(Image& image, const eng::assets::TextStyle& font, std::string_view text, Color body, Color rim,
                 Color textTop = palette::kWhite, Color textBottom = palette::kGoldLight);

}  // namespace game::assets
