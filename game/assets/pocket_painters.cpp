/*
 * Draws the round face of a table pocket from its kind number. The kind picks a row of a fixed
 * label table, the row's main text picks the body colour, and the disc, main text and optional
 * lower tag are then painted over each other in that order. Kind 0 leaves early with a bare hole.
 */
#include <cctype>
#include <cmath>
#include <string>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

struct PocketLabel {
    const char* main;
    // Non-null also switches on the lower tag. For kinds 20 and 21 it holds a duration, not a
    // following state.
    const char* next;  // null for pockets that never change
};

// By pocket kind: what the pocket does now and, for alternating pockets, what it will do next.
const PocketLabel kLabels[22] = {
    {"", nullptr},      {"3", nullptr},        {"5", nullptr},       {"10", nullptr},        {"15", nullptr},
    {"20", nullptr},    {"5", "NEXT 15"},      {"15", "NEXT 5"},     {"5", "NEXT OPEN"},     {"OPEN", "NEXT 5"},
    {"15", "NEXT OPEN"}, {"OPEN", "NEXT 15"},  {"OPEN", nullptr},    {"CLOSE", nullptr},     {"5", "NEXT 20"},
    {"20", "NEXT 5"},   {"20", "NEXT OPEN"},   {"OPEN", "NEXT 20"},  {"OPEN", "NEXT CLOSE"}, {"CLOSE", "NEXT OPEN"},
    {"FEVER", "30 SEC"}, {"FEVER", "10 SEC"},
};

// Compares text, not pointers, and sees only what the pocket does now. Kind 6 ("5", "NEXT 15") is
// therefore green and kind 7 ("15", "NEXT 5") purple. The last return serves the empty label of
// kind 0.
Color ColorFor(const std::string& main) {
    if (main == "3") return palette::kCyan;
    if (main == "5") return palette::kGreen;
    if (main == "10") return palette::kBlue;
    if (main == "15") return palette::kPurple;
    if (main == "20") return palette::kRed;
    if (main == "OPEN") return palette::kOrange;
    if (main == "CLOSE") return palette::kGrey;
    if (main == "FEVER") return palette::kPink;
    return Hex(0x2C2F45);
}

}  // namespace

// The kind indexes kLabels directly, so it must be 0 to 21, and a new kind needs a new row there.
Image PaintPocketFace(int kind, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::PocketFace, kind});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float r = static_cast<float>(size.width) * 0.44f;
    const PocketLabel& label = kLabels[kind];
    Color body = ColorFor(label.main);
    Shape disc = Circle(c, r);
    GlossyPanel(image, disc, body, palette::kGold, 9.0f);
    if (kind == 0) {
        // A plain hole: a dark well with no lettering.
        Fill(image, Circle(c, r * 0.55f), RadialGradient(c + glm::vec2(0.0f, r * 0.1f), r * 0.6f, palette::kInk, Hex(0x3A3F5C)));
        return image;
    }
    // Digits get twice the size of words, since "CLOSE" needs far more width than "15". The cast
    // matters because isdigit is undefined for negative char values.
    bool number = std::isdigit(static_cast<unsigned char>(label.main[0])) != 0;
    float mainSize = number ? 96.0f : 48.0f;
    // With a tag present the main text shifts 18 pixels to the opposite side of the centre, and
    // its box gets less height.
    glm::vec2 mainAt = c + glm::vec2(0.0f, label.next ? -18.0f : 0.0f);
    CandyText(image, fonts.Latin(mainSize), label.main, mainAt, glm::vec2(r * 1.55f, r * (label.next ? 0.95f : 1.2f)), palette::kWhite,
              palette::kGoldLight);
    if (label.next) {
        Shape tag = RoundedRect(c + glm::vec2(0.0f, r * 0.58f), glm::vec2(r * 0.7f, r * 0.18f), r * 0.18f);
        // The grown ink shape goes down first, so the white one leaves a 3 pixel dark rim around
        // it.
        Fill(image, Grow(tag, 3.0f), palette::kInk);
        Fill(image, tag, WithAlpha(palette::kWhite, 0.92f));
        TextStyle small = fonts.Latin(26.0f);
        small.size = FitTextSize(small, label.next, glm::vec2(r * 1.25f, r * 0.3f));
        small.fill = Solid(Shade(body, -0.45f));
        DrawText(image, small, label.next, c + glm::vec2(0.0f, r * 0.58f));
    }
    return image;
}

}  // namespace game::assets
