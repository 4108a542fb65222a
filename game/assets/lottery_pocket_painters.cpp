/*
 * Paints one round face of the lottery wheel's pockets. A table gives the wording and body colour
 * for a face number, and the painter lays out one or two lines of text on a glossy disc. Whether a
 * second line exists decides the size and position of the first.
 */
#include <string>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

// By face: the number pockets first, then the grade-up dividends, the end pocket and the prizes.
struct PocketFaceLook {
    const char* main;
    const char* under;  // small second line, or null
    Color body;
};

// The face number is the index: 0 to 7 show the numbers 1 to 8, 8 is the chance pocket, 9 to 11
// the dividends, 12 the end and 13 to 18 the prizes. Face 15, for example, reads 200 COINS.
const PocketFaceLook kLooks[19] = {
    {"1", nullptr, palette::kRed},     {"2", nullptr, palette::kBlue},     {"3", nullptr, palette::kGreen},
    {"4", nullptr, palette::kPurple},  {"5", nullptr, palette::kOrange},   {"6", nullptr, palette::kPink},
    {"7", nullptr, palette::kCyan},    {"8", nullptr, Hex(0xD12A8A)},      {"JPC", "CHANCE", palette::kRed},
    {"20", "UP", Hex(0x17B34A)},       {"50", "UP", palette::kBlue},       {"80", "UP", palette::kPurple},
    {"END", nullptr, palette::kGrey},  {"100", "COINS", palette::kGoldDeep}, {"150", "COINS", palette::kGoldDeep},
    {"200", "COINS", palette::kOrange}, {"300", "COINS", palette::kOrange}, {"400", "COINS", palette::kRed},
    {"500", "COINS", palette::kRed},
};

}  // namespace

Image PaintLotteryPocketFace(int face, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::LotteryPocketFace, face});
    Image image = MakeImage(size.width, size.height);
    // A face outside 0 to 18 takes the END look.
    const PocketFaceLook& look = kLooks[face >= 0 && face < 19 ? face : 12];
    glm::vec2 c = CenterOf(image);
    float r = static_cast<float>(size.width) * 0.45f;
    GlossyPanel(image, Circle(c, r), look.body, face == 8 ? palette::kGoldLight : palette::kGold, 10.0f);
    // With a second line the main text moves up by 0.16 r, or 14.4 pixels when r is 90, to make
    // room below it.
    glm::vec2 mainAt = c + glm::vec2(0.0f, look.under ? -r * 0.16f : 0.0f);
    CandyText(image, fonts.Latin(look.under ? 72.0f : 104.0f), look.main, mainAt, glm::vec2(r * 1.5f, r * (look.under ? 0.9f : 1.2f)),
              palette::kWhite, palette::kGoldLight);
    if (look.under) {
        TextStyle small = fonts.Latin(30.0f);
        small.size = FitTextSize(small, look.under, glm::vec2(r * 1.2f, r * 0.32f));
        small.fill = Solid(palette::kWhite);
        DrawText(image, small, look.under, c + glm::vec2(0.0f, r * 0.55f));
    }
    return image;
}

}  // namespace game::assets
