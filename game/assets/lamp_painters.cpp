/*
 * Paints the round stock lamps, the goal lamp with its holder and flash, the goal panel faces and
 * the jackpot flare. Most of the work is layering: glow and dark rim first, then the coloured
 * body, then text and shine. Light effects are computed pixel by pixel from the angle and distance
 * to the centre. The goal lamp and the flash share Burst for this, while the flare has a loop of
 * its own because it mixes two kinds of ray and two colours.
 */
#include <cmath>
#include <string>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

constexpr float kPi = 3.14159265f;

// The default takes in 5 and above. It would also catch 0 and below, but PaintStockLamp asks for a
// colour only when the value is positive.
Color OddsColor(int odds) {
    switch (odds) {
        case 1: return palette::kCyan;
        case 2: return palette::kGreen;
        case 3: return palette::kYellow;
        case 4: return palette::kOrange;
        default: return palette::kPink;
    }
}

void Burst(Image& image, glm::vec2 c, float radius, int rays, Color color, float sharpness) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            glm::vec2 d = p - c;
            float r = glm::length(d) / radius;
            // Outside the radius the falloff (1 - r)² would grow again, so those pixels must be
            // skipped.
            if (r >= 1.0f) continue;
            float angle = std::atan2(d.y, d.x);
            // The cosine peaks once per ray. With 8 rays it is 1 at 0° and 0 at 22.5°, halfway to
            // the next; at 11.25° the base is 0.5, and sharpness 6 cuts that to about 0.016. A
            // whole number of rays also hides the jump of atan2 from π to -π.
            float ray = std::pow(0.5f + 0.5f * std::cos(angle * static_cast<float>(rays)), sharpness);
            float core = std::exp(-r * r * 10.0f);
            float fall = (1.0f - r) * (1.0f - r);
            // At the centre core and ray can add up to 1.85, so the alpha is capped at 1.
            float a = std::min(1.0f, core + ray * fall * 0.85f);
            BlendPixel(image, x, y, color, a);
        }
    }
}

}  // namespace

Image PaintStockLamp(int value, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::StockLamp, value});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    // A radius of 0.36 of the width leaves 0.14 of it on each side for the glow and the bezel.
    float r = static_cast<float>(size.width) * 0.36f;
    if (value > 0) Glow(image, Circle(c, r), r * 0.38f, WithAlpha(OddsColor(value), 0.7f));
    // Chrome bezel, then the glass.
    Fill(image, Grow(Circle(c, r), 8.0f), palette::kInk);
    // Each disc covers the middle of the one before and leaves a ring: 3 pixels of ink, 5 of
    // chrome, then 2 of ink around the glass.
    Fill(image, Grow(Circle(c, r), 5.0f), LinearGradient(c - glm::vec2(0.0f, r), c + glm::vec2(0.0f, r), palette::kWhite, palette::kGrey));
    Fill(image, Circle(c, r), palette::kInk);
    Color glass = value > 0 ? OddsColor(value) : Hex(0x2C2F45);
    // The gradient's centre sits 0.2 r above the lamp's. The top edge is then about 0.8 / 1.1 =
    // 0.73 of the way along, while the bottom edge reaches the dark last stop.
    Fill(image, Circle(c, r - 2.0f),
         RadialGradient(c + glm::vec2(0.0f, -r * 0.2f), r * 1.1f,
                        {{0.0f, value > 0 ? Shade(glass, 0.75f) : Hex(0x4A4E68)}, {0.55f, glass}, {1.0f, Shade(glass, -0.5f)}}));
    if (value > 0) {
        std::string text = "\u00D7" + std::to_string(value);
        CandyText(image, fonts.Latin(r * 1.05f), text, c + glm::vec2(0.0f, 2.0f), glm::vec2(r * 1.7f), palette::kWhite, Shade(glass, 0.6f));
    }
    // Drawn after the number, so the shine passes over it like glass. An unlit lamp gets a weaker
    // shine.
    Gloss(image, Circle(c, r - 2.0f), value > 0 ? 0.55f : 0.3f);
    return image;
}

Image PaintGoalLamp() {
    ImageSize size = SizeOf(ImageKey{ImageSet::GoalLamp, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    // White, so the game's black-to-white colour ramp reads as the lamp flaring up and dying down.
    Burst(image, c, static_cast<float>(size.width) * 0.5f, 8, palette::kWhite, 6.0f);
    Fill(image, Star(c, static_cast<float>(size.width) * 0.3f, static_cast<float>(size.width) * 0.13f, 5), WithAlpha(palette::kWhite, 0.9f), 3.0f);
    return image;
}

Image PaintGoalLampHolder() {
    ImageSize size = SizeOf(ImageKey{ImageSet::GoalLampHolder, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image) + glm::vec2(0.0f, 3.0f);
    float r = static_cast<float>(size.width) * 0.42f;
    Glow(image, Star(c, r, r * 0.5f, 5), r * 0.25f, WithAlpha(palette::kYellow, 0.6f));
    Shape star = Star(c, r, r * 0.5f, 5);
    // The dark star is 5 pixels larger than the one filled next, so only its rim stays visible.
    Fill(image, Grow(star, 5.0f), palette::kInk);
    Fill(image, star, RadialGradient(c - glm::vec2(0.0f, r * 0.2f), r, {{0.0f, palette::kWhite}, {0.35f, palette::kYellow}, {1.0f, palette::kOrange}}));
    Fill(image, Star(c - glm::vec2(0.0f, r * 0.05f), r * 0.5f, r * 0.25f, 5), WithAlpha(palette::kWhite, 0.5f));
    return image;
}

Image PaintGoalFlash() {
    ImageSize size = SizeOf(ImageKey{ImageSet::GoalFlash, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float r = static_cast<float>(size.width) * 0.5f;
    Burst(image, c, r, 12, palette::kGoldLight, 8.0f);
    Fill(image, Ring(c, r * 0.42f, r * 0.05f), WithAlpha(palette::kWhite, 0.8f), 4.0f);
    // This burst ends at 0.45 r, just past the ring at 0.42 r. Its rays have faded almost to
    // nothing there, so the ring stays clear.
    Burst(image, c, r * 0.45f, 6, palette::kWhite, 3.0f);
    return image;
}

Image PaintGoalPanel(int face, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::GoalPanel, face});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    glm::vec2 half(static_cast<float>(size.width) * 0.5f - 8.0f, static_cast<float>(size.height) * 0.5f - 10.0f);
    Shape panel = RoundedRect(c, half, 20.0f);
    // face indexes this array, so it must be 0 to 4. The switch below has no case for 4, which is
    // drawn by its default branch.
    const Color bodies[5] = {Hex(0x2B5BFF), Hex(0xFFB21F), palette::kRed, palette::kPurple, Hex(0x12A0E8)};
    GlossyPanel(image, panel, bodies[face], face == 0 ? palette::kSilver : palette::kGold, 10.0f);
    glm::vec2 box(half.x * 2.0f - 34.0f, 70.0f);
    switch (face) {
        case 0:
            for (int k = 0; k < 6; ++k) {
                // Steps of π/3 place the six sparkles 60° apart on a circle of 70 pixels around
                // the question mark.
                float a = static_cast<float>(k) * kPi / 3.0f;
                Sparkle(image, c + glm::vec2(std::cos(a), std::sin(a)) * 70.0f, 9.0f, WithAlpha(palette::kWhite, 0.6f));
            }
            CandyText(image, fonts.Latin(150.0f), "?", c, glm::vec2(150.0f), palette::kWhite, palette::kGoldLight);
            break;
        case 1:
            DrawCoin(image, c + glm::vec2(0.0f, -48.0f), 42.0f);
            CandyText(image, fonts.Latin(64.0f), "100", c + glm::vec2(0.0f, 36.0f), box, palette::kWhite, palette::kYellow);
            CandyText(image, fonts.Latin(30.0f), "COINS", c + glm::vec2(0.0f, 84.0f), box, palette::kWhite, palette::kGoldLight);
            break;
        case 2:
            CandyText(image, fonts.Latin(60.0f), "BIG", c + glm::vec2(0.0f, -62.0f), box, palette::kGoldLight, palette::kGold);
            CandyText(image, fonts.Latin(56.0f), "JP", c + glm::vec2(0.0f, 2.0f), box, palette::kWhite, palette::kYellow);
            CandyText(image, fonts.Latin(30.0f), "CHANCE", c + glm::vec2(0.0f, 62.0f), box, palette::kWhite, palette::kGoldLight);
            break;
        case 3:
            CandyText(image, fonts.Latin(40.0f), "SQUARE", c + glm::vec2(0.0f, -62.0f), box, palette::kGoldLight, palette::kGold);
            CandyText(image, fonts.Latin(56.0f), "JP", c + glm::vec2(0.0f, 2.0f), box, palette::kWhite, palette::kYellow);
            CandyText(image, fonts.Latin(30.0f), "CHANCE", c + glm::vec2(0.0f, 62.0f), box, palette::kWhite, palette::kGoldLight);
            break;
        default:
            CandyText(image, fonts.Latin(46.0f), "BINGO", c + glm::vec2(0.0f, -30.0f), box, palette::kWhite, palette::kYellow);
            CandyText(image, fonts.Latin(30.0f), "CHANCE", c + glm::vec2(0.0f, 34.0f), box, palette::kWhite, palette::kGoldLight);
            break;
    }
    return image;
}

Image PaintJackpotFlare() {
    ImageSize size = SizeOf(ImageKey{ImageSet::JackpotFlare, 0});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float r = static_cast<float>(size.width) * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::vec2 d = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c;
            float t = glm::length(d) / r;
            if (t >= 1.0f) continue;
            float angle = std::atan2(d.y, d.x);
            // Sixteen broad rays with thin ones between them, in alternating gold and white.
            float broad = std::pow(0.5f + 0.5f * std::cos(angle * 16.0f), 3.0f);
            // Adding π moves these peaks into the gaps: at 11.25° the broad ray is 0 and the thin
            // one is at its full 0.6. The exponent 24 keeps them narrow.
            float thin = std::pow(0.5f + 0.5f * std::cos(angle * 16.0f + kPi), 24.0f) * 0.6f;
            // The last factor holds the rays back near the middle, from 0.2 at the centre to full
            // strength at t = 0.133, so that the core dominates there.
            float fall = (1.0f - t) * (1.0f - t) * std::min(1.0f, t * 6.0f + 0.2f);
            float core = std::exp(-t * t * 14.0f);
            // Where the thin ray is stronger the pixel is white; elsewhere gold turns to white
            // towards the core.
            Color color = Mix(palette::kGoldLight, palette::kWhite, thin > broad ? 1.0f : core);
            BlendPixel(image, x, y, color, std::min(1.0f, (broad + thin) * fall + core));
        }
    }
    return image;
}

}  // namespace game::assets
