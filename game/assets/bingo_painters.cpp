/*
 * Paints the pieces of the bingo card: number faces, dividend badges, line highlights, the ring
 * and the card itself. Each painter makes an image of the size its key prescribes and layers
 * shapes on it, later ones over earlier ones. Cells are numbered 0 to 8 from left to right and top
 * to bottom, and both the line table and the card's sockets follow that numbering.
 */
#include <cmath>
#include <string>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

// Cell centres of the 3 x 3 card, in the coordinates of the line highlight images.
glm::vec2 CellCenter(int cell, float cellSize) {
    // Cell 5 with cells of 100 is column 2, row 1, so its centre is (250, 150).
    return glm::vec2((static_cast<float>(cell % 3) + 0.5f) * cellSize, (static_cast<float>(cell / 3) + 0.5f) * cellSize);
}

// Rows, then columns, then the two diagonals. PaintBingoLine draws from the first to the last cell
// of an entry, so each entry has to run along its line.
const int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

}  // namespace

Image PaintBingoNumber(int number, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::BingoNumber, number});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float half = static_cast<float>(size.width) * 0.5f - 8.0f;
    Shape cell = RoundedRect(c, glm::vec2(half), 22.0f);
    // Number 0 is the free cell, a star instead of a figure; it returns early, so the colour
    // lookup below expects numbers from 1 up.
    if (number == 0) {
        GlossyPanel(image, cell, palette::kGold, palette::kRed, 8.0f);
        Fill(image, Grow(Star(c + glm::vec2(0.0f, -10.0f), half * 0.62f, half * 0.3f, 5), 4.0f), palette::kInk);
        Fill(image, Star(c + glm::vec2(0.0f, -10.0f), half * 0.62f, half * 0.3f, 5),
             RadialGradient(c - glm::vec2(0.0f, 20.0f), half * 0.7f, palette::kWhite, palette::kYellow));
        CandyText(image, fonts.Latin(34.0f), "FREE", c + glm::vec2(0.0f, half * 0.62f), glm::vec2(half * 1.6f, 40.0f), palette::kWhite,
                  palette::kGoldLight, palette::kRed);
        return image;
    }
    GlossyPanel(image, cell, Hex(0xFFF9EE), palette::kBlue, 8.0f);
    const Color inks[8] = {palette::kRed, palette::kBlue, Hex(0x14A84B), palette::kPurple, palette::kOrange, palette::kPink, Hex(0x0FA3C8), Hex(0xD12A8A)};
    // The eight colours repeat: 1 and 9 are both red, 10 is blue like 2.
    Color ink = inks[(number - 1) % 8];
    Fill(image, Circle(c, half * 0.72f), WithAlpha(ink, 0.14f));
    CandyText(image, fonts.Latin(104.0f), std::to_string(number), c + glm::vec2(0.0f, 2.0f), glm::vec2(half * 1.6f), Shade(ink, 0.25f),
              Shade(ink, -0.15f), palette::kInk, 0.07f);
    return image;
}

Image PaintDividendBadge(int index, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::DividendBadge, index});
    Image image = MakeImage(size.width, size.height);
    const char* labels[4] = {"JPC", "20", "50", "80"};
    const Color bodies[4] = {palette::kRed, Hex(0x17B34A), palette::kBlue, palette::kPurple};
    // There are four entries in each table, so index has to be 0 to 3; only the first badge gets
    // gold lettering.
    LabelButton(image, fonts.Latin(48.0f), labels[index], bodies[index], palette::kGold, index == 0 ? palette::kGoldLight : palette::kWhite,
                index == 0 ? palette::kGold : palette::kGoldLight);
    return image;
}

Image PaintBingoLine(int line) {
    ImageSize size = SizeOf(ImageKey{ImageSet::BingoLine, line});
    Image image = MakeImage(size.width, size.height);
    float cell = static_cast<float>(size.width) / 3.0f;
    glm::vec2 a = CellCenter(kLines[line][0], cell), b = CellCenter(kLines[line][2], cell);
    glm::vec2 dir = glm::normalize(b - a);
    // Lengthens the bar by 0.38 of a cell past both end centres: with cells of 100 the top row
    // runs from x = 12 to 288 rather than 50 to 250.
    a -= dir * cell * 0.38f;
    b += dir * cell * 0.38f;
    Shape bar = Capsule(a, b, cell * 0.22f);
    Glow(image, bar, cell * 0.2f, WithAlpha(palette::kYellow, 0.6f));
    Fill(image, Outline(bar, 10.0f), WithAlpha(palette::kOrange, 0.95f));
    Fill(image, Outline(bar, 4.0f), WithAlpha(palette::kWhite, 0.95f));
    Fill(image, Grow(bar, -6.0f), WithAlpha(palette::kYellow, 0.22f));
    return image;
}

Image PaintBingoRing() {
    ImageSize size = SizeOf(ImageKey{ImageSet::BingoRing, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float r = static_cast<float>(size.width) * 0.4f;
    Glow(image, Ring(c, r, 10.0f), 12.0f, WithAlpha(palette::kPink, 0.7f));
    Fill(image, Ring(c, r, 16.0f), palette::kInk);
    // Narrower than the ink ring below it, which leaves a dark edge on both sides.
    Fill(image, Ring(c, r, 11.0f), LinearGradient(c - glm::vec2(r), c + glm::vec2(r), palette::kPink, palette::kRed));
    Fill(image, Ring(c - glm::vec2(0.0f, 1.5f), r, 3.0f), WithAlpha(palette::kWhite, 0.7f));
    return image;
}

Image PaintBingoCard(const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::BingoCard, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width);
    GlossyPanel(image, RoundedRect(c, glm::vec2(w * 0.5f - 6.0f), 30.0f), Hex(0x1C2F8F), palette::kGold, 12.0f);
    // The grid of sockets the number faces sit in (cells of 160 around the card's centre).
    float cell = 160.0f, origin = c.x - cell * 1.5f;
    for (int k = 0; k < 9; ++k) {
        // The origin is worked out from the x centre and used for both axes, so the card has to be
        // square. On one 540 wide it is 30, and the socket centres fall at 110, 270 and 430.
        glm::vec2 at(origin + (static_cast<float>(k % 3) + 0.5f) * cell, origin + (static_cast<float>(k / 3) + 0.5f) * cell);
        Fill(image, RoundedRect(at + glm::vec2(0.0f, 2.0f), glm::vec2(cell * 0.5f - 6.0f), 24.0f), WithAlpha(palette::kInk, 0.55f), 3.0f);
    }
    (void)fonts;
    return image;
}

}  // namespace game::assets
