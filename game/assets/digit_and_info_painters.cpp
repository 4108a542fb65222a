/*
 * Paints the digit images and the ticker's message banners. Both painters take their canvas size
 * from SizeOf, which keeps them in step with the catalog. A banner's message id gives a tone, the
 * tone gives four colours, and these colour the panel, the chevrons and the lettering in that
 * order.
 */
#include <cmath>

#include "game/assets/info_messages.hpp"
#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

Image PaintDigit(int digit, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::Digit, digit});
    Image image = MakeImage(size.width, size.height);
    // Builds a one-character string, so digit must be 0 to 9; a larger value would give whatever
    // character follows '9'.
    char text[2] = {static_cast<char>('0' + digit), 0};
    // One fixed size for all ten, so a row of digits keeps one height and weight.
    TextStyle style = fonts.Latin(112.0f);
    // The 1000 pixel box is far larger than the 96 by 128 image, so it sets no practical limit on
    // the lettering.
    CandyText(image, style, text, CenterOf(image), glm::vec2(1000.0f), palette::kGoldLight, palette::kGold, palette::kInk, 0.085f);
    return image;
}

namespace {

struct BannerColors {
    Color body;
    Color rim;
    Color textTop;
    Color textBottom;
};

BannerColors ColorsFor(InfoTone tone) {
    switch (tone) {
        case InfoTone::Bingo: return {Hex(0x1590FF), palette::kGold, palette::kWhite, palette::kYellow};
        case InfoTone::GradeUp: return {palette::kPurple, palette::kGold, palette::kWhite, Hex(0xFFD0FF)};
        case InfoTone::Dividend: return {Hex(0x13A86B), palette::kGold, palette::kWhite, palette::kYellow};
        case InfoTone::Fever: return {palette::kRed, palette::kYellow, palette::kWhite, palette::kYellow};
        case InfoTone::Jackpot: return {Hex(0xD4145A), palette::kGold, palette::kGoldLight, palette::kGold};
        case InfoTone::Loyal: return {palette::kPink, palette::kWhite, palette::kWhite, Hex(0xFFE6F4)};
        case InfoTone::Quiet: return {Hex(0x3C4266), palette::kSilver, palette::kWhite, palette::kSilver};
        // Leaves the switch for the plain navy set below. PaintInfoMessage returns before asking
        // for the colours of a blank message.
        case InfoTone::Blank: break;
    }
    return {palette::kNavy, palette::kGold, palette::kWhite, palette::kWhite};
}

}  // namespace

Image PaintInfoMessage(int id, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::InfoMessage, id});
    Image image = MakeImage(size.width, size.height);
    InfoTone tone = InfoMessageTone(id);
    // A blank message still yields an image of the full banner size, with nothing drawn on it.
    if (tone == InfoTone::Blank) return image;
    BannerColors colors = ColorsFor(tone);
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // The corner radius equals the half height, 160 / 2 - 14 = 66, which makes both ends full half
    // circles.
    Shape banner = RoundedRect(c, glm::vec2(w * 0.5f - 10.0f, h * 0.5f - 14.0f), h * 0.5f - 14.0f);
    GlossyPanel(image, banner, colors.body, colors.rim, 9.0f);
    // Little chevrons at the ends give the ticker its sense of movement.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
            // Places the chevrons 442 and 416 pixels from the centre of a 1024 pixel banner.
            // Multiplying by side mirrors them, so both pairs point outwards, the inner one
            // fainter.
            float x = c.x + static_cast<float>(side) * (w * 0.5f - 70.0f - static_cast<float>(k) * 26.0f);
            float dir = static_cast<float>(side);
            Shape chevron = Polygon({{x - 9.0f * dir, c.y - 22.0f}, {x + 9.0f * dir, c.y}, {x - 9.0f * dir, c.y + 22.0f},
                                     {x - 19.0f * dir, c.y + 22.0f}, {x - 1.0f * dir, c.y}, {x - 19.0f * dir, c.y - 22.0f}});
            Fill(image, chevron, WithAlpha(colors.rim, k == 0 ? 0.95f : 0.6f));
        }
    }
    // The box is 1024 - 230 = 794 wide, or 397 to each side, exactly where the inner chevrons
    // begin (416 - 19). Moving the chevrons means adjusting this width.
    CandyText(image, fonts.Latin(84.0f), InfoMessageText(id), c + glm::vec2(0.0f, 1.0f), glm::vec2(w - 230.0f, h - 52.0f),
              colors.textTop, colors.textBottom);
    if (tone == InfoTone::Jackpot || tone == InfoTone::Fever || tone == InfoTone::Loyal) {
        Sparkle(image, glm::vec2(150.0f, 40.0f), 20.0f);
        Sparkle(image, glm::vec2(w - 160.0f, h - 38.0f), 16.0f);
    }
    return image;
}

}  // namespace game::assets
