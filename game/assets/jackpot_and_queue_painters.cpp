/*
 * Paints the jackpot title banner and the queue icons into new images. Both painters take their
 * canvas size from SizeOf and work from back to front, because later calls draw over earlier ones.
 * The title builds its lettering by hand around a fitted size, while the icons leave layout to
 * LabelButton and only choose wording and colours.
 */
#include <cmath>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

Image PaintJackpotTitle(int type, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::JackpotTitle, type});
    Image image = MakeImage(size.width, size.height);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    glm::vec2 c = CenterOf(image);
    // A ribbon behind the words, then the words in layers: dark outline, red rim, gold face.
    Shape ribbon = RoundedRect(c + glm::vec2(0.0f, 40.0f), glm::vec2(w * 0.47f, h * 0.25f), 40.0f);
    GlossyPanel(image, ribbon, type == 0 ? palette::kPurple : palette::kRed, palette::kGold, 10.0f);
    const char* top = type == 0 ? "SQUARE" : "BIG";
    CandyText(image, fonts.Latin(96.0f), top, glm::vec2(c.x, 68.0f), glm::vec2(w * 0.7f, 110.0f), palette::kWhite,
              type == 0 ? Hex(0xE2C6FF) : Hex(0xFFD6D6));
    TextStyle style = fonts.Latin(170.0f);
    // FitTextSize receives the style with an outline already set, here 170 * 0.14 = 23.8. The
    // width is worked out again once the fitted size is known, which keeps it in proportion.
    style.outlineWidth = style.size * 0.14f;
    style.size = FitTextSize(style, "JACKPOT!", glm::vec2(w - 190.0f, 190.0f));
    glm::vec2 at(c.x, c.y + 48.0f);
    style.outlineWidth = style.size * 0.14f;
    style.outlineColor = palette::kInk;
    style.shadowColor = WithAlpha(palette::kInk, 0.6f);
    style.shadowOffset = glm::vec2(0.0f, 10.0f);
    style.shadowBlur = 8.0f;
    style.fill = Solid(palette::kInk);
    DrawText(image, style, "JACKPOT!", at);
    // The gold pass reuses the position and size of the dark one. Its shadow is off so that none
    // falls on the layer below, and its outline is 7% against 14%, which leaves a dark rim outside
    // the red.
    style.shadowColor = Transparent();
    style.outlineWidth = style.size * 0.07f;
    style.outlineColor = palette::kRed;
    style.fill = LinearGradient(at - glm::vec2(0.0f, style.size * 0.4f), at + glm::vec2(0.0f, style.size * 0.4f),
                                {{0.0f, palette::kWhite}, {0.3f, palette::kGoldLight}, {0.55f, palette::kGold}, {0.8f, palette::kGoldDeep}, {1.0f, palette::kGold}});
    DrawText(image, style, "JACKPOT!", at);
    Sparkle(image, glm::vec2(w * 0.12f, h * 0.3f), 34.0f);
    Sparkle(image, glm::vec2(w * 0.88f, h * 0.25f), 26.0f);
    Sparkle(image, glm::vec2(w * 0.8f, h * 0.85f), 20.0f);
    Sparkle(image, glm::vec2(w * 0.22f, h * 0.88f), 16.0f);
    return image;
}

Image PaintQueueIcon(int kind, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::QueueIcon, kind});
    Image image = MakeImage(size.width, size.height);
    // kind indexes both arrays, so it must be 0, 1 or 2 and the two orders must match.
    const char* labels[3] = {"BINGO\nCHANCE", "BIG JP\nCHANCE", "SQUARE JP\nCHANCE"};
    const Color bodies[3] = {Hex(0x1590FF), palette::kRed, palette::kPurple};
    TextStyle font = fonts.Latin(40.0f);
    font.lineSpacing = 1.0f;
    LabelButton(image, font, labels[kind], bodies[kind], palette::kGold);
    return image;
}

}  // namespace game::assets
