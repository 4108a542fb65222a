/*
 * Paints the title screen's pictures, its lettered labels in two languages and the buttons and
 * controls. Three entry points each switch on their enum and return a finished image; the game
 * list's entries are shared by two of them through GameEntry. Drawing runs from back to front,
 * since later fills cover earlier ones: outline, body, then icon and lettering. Some helpers set
 * their canvas size themselves, the rest ask SizeOf. Sprites are sized by SizeOf, so the fixed
 * sizes have to agree with it.
 */
#include <cmath>
#include <string>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

constexpr float kPi = 3.14159265f;

// Visits every pixel and lights those where the cosine of the angle times `rays` is positive,
// giving that many wedges with equal gaps: 14 rays are about 12.9 degrees wide each. A whole
// number of rays fits the circle, so the pattern closes where atan2 jumps from pi to -pi.
void Rays(Image& image, glm::vec2 c, float radius, int rays, Color color) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Half a pixel is added so that the distance is measured from the pixel's centre.
            glm::vec2 d = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c;
            float t = glm::length(d) / radius;
            if (t >= 1.0f) continue;
            float a = std::atan2(d.y, d.x);
            float ray = std::cos(a * static_cast<float>(rays)) > 0.0f ? 1.0f : 0.0f;
            // Strength falls evenly to nothing at `radius`: halfway out, a colour of alpha 0.35
            // blends at 0.175.
            BlendPixel(image, x, y, color, ray * (1.0f - t) * color.a);
        }
    }
}

Image Logo(const ArtFonts& fonts) {
    Image image = MakeImage(1024, 512);
    glm::vec2 c = CenterOf(image);
    Rays(image, c, 500.0f, 14, WithAlpha(palette::kGoldLight, 0.35f));
    // The second argument is half the size, so the plate is 880 by 300 and spans y 136 to 436.
    // COIN, centred at 112, straddles its top edge and CARNIVAL lies on it.
    Shape plate = RoundedRect(c + glm::vec2(0.0f, 30.0f), glm::vec2(440.0f, 150.0f), 70.0f);
    GlossyPanel(image, plate, palette::kPurple, palette::kGold, 14.0f);
    // Coins tumbling round the sign.
    const glm::vec3 coins[] = {{110, 110, 48}, {905, 120, 56}, {70, 400, 40}, {950, 410, 44}, {250, 470, 30}, {780, 478, 32}};
    // x and y are a coin's centre and z its radius. Drawn after the plate and before the words,
    // coins may overlap the sign but not hide the lettering.
    for (glm::vec3 k : coins) DrawCoin(image, glm::vec2(k.x, k.y), k.z);
    CandyText(image, fonts.Latin(150.0f), "COIN", glm::vec2(c.x, 112.0f), glm::vec2(560.0f, 170.0f), palette::kGoldLight, palette::kGold,
              palette::kInk, 0.1f);
    TextStyle big = fonts.Latin(150.0f);
    big.letterSpacing = 4.0f;
    CandyText(image, big, "CARNIVAL", glm::vec2(c.x, 300.0f), glm::vec2(820.0f, 170.0f), Hex(0xFF9AD0), palette::kPink, palette::kInk, 0.1f);
    Sparkle(image, glm::vec2(180.0f, 250.0f), 28.0f);
    Sparkle(image, glm::vec2(860.0f, 280.0f), 24.0f);
    Sparkle(image, glm::vec2(640.0f, 60.0f), 18.0f);
    return image;
}

Image Background() {
    Image image = MakeImage(540, 960);
    Fill(image, Rect(glm::vec2(0.0f), glm::vec2(540.0f, 960.0f)),
         LinearGradient(glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 960.0f), {{0.0f, Hex(0x3B1C9E)}, {0.55f, Hex(0x1A1160)}, {1.0f, Hex(0x0B0830)}}));
    // The centre lies in the upper part of the picture. Straight below it the bottom edge is 660
    // of 700 away, so the rays have almost faded out there.
    Rays(image, glm::vec2(270.0f, 300.0f), 700.0f, 12, WithAlpha(Hex(0x7B5CFF), 0.25f));
    // Confetti on a fixed pseudo-random scatter, the same every run.
    uint32_t seed = 12345u;
    // Steps a linear congruential generator, relying on unsigned wrap-around, and returns a value
    // from 0 up to but not including 1. The low 8 bits are dropped because they repeat soonest in
    // such a generator. The remaining 24 fit a float exactly, so the division cannot round up to
    // 1.
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const Color confetti[] = {palette::kGold, palette::kPink, palette::kCyan, palette::kGreen, palette::kOrange};
    for (int k = 0; k < 70; ++k) {
        glm::vec2 at(next() * 540.0f, next() * 960.0f);
        Color color = WithAlpha(confetti[k % 5], 0.55f);
        // Both branches draw one number, so a pass uses three whichever shape it makes, and
        // changing the rule for stars leaves the other pieces in place. Colours go by 5 and shapes
        // by 3, so every colour appears both as a star and as a strip.
        if (k % 3 == 0) Fill(image, Star(at, 9.0f, 4.0f, 5, next() * kPi), color);
        else Fill(image, Rotate(RoundedRect(at, glm::vec2(7.0f, 3.0f), 2.0f), at, next() * kPi), color);
    }
    return image;
}

Image CoinCounter(const ArtFonts& fonts) {
    Image image = MakeImage(600, 140);
    Shape shape = ButtonShape(image);
    GlossyPanel(image, shape, Hex(0x120C36), palette::kGold, 10.0f);
    // The coin fills only the left end, up to x = 110; the rest of the frame stays empty for the
    // balance.
    DrawCoin(image, glm::vec2(70.0f, 66.0f), 40.0f);
    (void)fonts;
    return image;
}

// An entry of the game list with its name; `japanese` picks the lettering.
Image GameEntry(int index, bool japanese, const ArtFonts& fonts) {
    Image image = MakeImage(720, 200);
    glm::vec2 c = CenterOf(image);
    // One body colour per entry, so `index` has to be 0 to 6: 0 for the pusher, 1 to 6 for the
    // smart ball tables.
    const Color bodies[7] = {palette::kRed, palette::kBlue, Hex(0x17B34A), palette::kPurple, palette::kOrange, palette::kPink, Hex(0x0FA3C8)};
    Shape shape = RoundedRect(c - glm::vec2(0.0f, 2.0f), glm::vec2(350.0f, 88.0f), 40.0f);
    GlossyPanel(image, shape, bodies[index], palette::kGold, 11.0f);
    glm::vec2 icon(92.0f, c.y - 2.0f);
    // The name's box runs from x = 170 to 670. Either icon ends before x = 150, so long names do
    // not run into it.
    const glm::vec2 nameAt(c.x + 60.0f, c.y - 4.0f), nameBox(500.0f, 110.0f);
    if (index == 0) {
        // The second coin is drawn up and to the right, partly over the first, so the two read as
        // a pile.
        DrawCoin(image, icon + glm::vec2(-14.0f, 14.0f), 38.0f);
        DrawCoin(image, icon + glm::vec2(16.0f, -14.0f), 38.0f);
        if (japanese) CandyText(image, fonts.Japanese(76.0f), "コインプッシャー", nameAt, nameBox, palette::kWhite, palette::kYellow);
        else CandyText(image, fonts.Latin(80.0f), "COIN PUSHER", nameAt, nameBox, palette::kWhite, palette::kYellow);
    } else {
        Fill(image, Grow(Circle(icon, 46.0f), 5.0f), palette::kInk);
        // The gradient's centre is moved up and left of the ball's, which makes the light seem to
        // come from there; the sparkle sits on the same side.
        Fill(image, Circle(icon, 46.0f), RadialGradient(icon - glm::vec2(14.0f, 16.0f), 70.0f, {{0.0f, palette::kWhite}, {0.5f, palette::kSilver}, {1.0f, palette::kGrey}}));
        Sparkle(image, icon + glm::vec2(-14.0f, -16.0f), 16.0f);
        const std::string number = std::to_string(index);
        if (japanese) CandyText(image, fonts.Japanese(68.0f), "スマートボール " + number, nameAt, nameBox, palette::kWhite, palette::kGoldLight);
        else CandyText(image, fonts.Latin(72.0f), "SMART BALL " + number, nameAt, nameBox, palette::kWhite, palette::kGoldLight);
    }
    return image;
}

// Lets a label's two wordings stand together at the place where they are drawn, English first.
struct LabelText {
    const char* english;
    const char* japanese;
};

}  // namespace

Image PaintTitleImage(TitleImage which, const ArtFonts& fonts) {
    switch (which) {
        case TitleImage::Logo: return Logo(fonts);
        case TitleImage::Background: return Background();
        case TitleImage::CoinCounter: return CoinCounter(fonts);
        case TitleImage::Count: break;
        // Takes the entries by their distance from PusherEntry: SmartBall4 is 7, minus 3 gives
        // table 4. A new picture that is no entry needs its own case, or it would land here with
        // an index that has no colour. The lettering here is English; PaintTitleLabel makes both
        // languages.
        default: return GameEntry(static_cast<int>(which) - static_cast<int>(TitleImage::PusherEntry), false, fonts);
    }
    return Image{};
}

Image PaintTitleLabel(TitleLabel which, bool japanese, const ArtFonts& fonts) {
    const int entry = static_cast<int>(which) - static_cast<int>(TitleLabel::PusherEntry);
    // Entries leave before SizeOf is asked, as GameEntry makes its own canvas. The switch below
    // therefore handles only the other labels.
    if (entry >= 0 && entry <= 6) return GameEntry(entry, japanese, fonts);
    ImageSize size = SizeOf(Key(which, japanese));
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    TextStyle font = japanese ? fonts.Japanese(52.0f) : fonts.Latin(58.0f);
    // Returns a pointer to a string literal, so it stays valid after the temporary LabelText is
    // gone.
    auto text = [japanese](LabelText t) { return japanese ? t.japanese : t.english; };
    switch (which) {
        case TitleLabel::Play: LabelButton(image, font, text({"PLAY", "プレイ"}), Hex(0x17B34A), palette::kGold); break;
        case TitleLabel::ComingSoon:
            // The wording takes two lines, so the letters start smaller than on the one-line
            // buttons.
            font.size = japanese ? 40.0f : 44.0f;
            LabelButton(image, font, text({"COMING\nSOON", "近日\n登場"}), palette::kGrey, palette::kSilver, palette::kWhite, palette::kSilver);
            break;
        case TitleLabel::Unlock: {
            // The lock on the left, the word on the right; the cost is drawn over it in digits.
            Shape shape = ButtonShape(image);
            GlossyPanel(image, shape, palette::kGrey, palette::kSilver, 8.0f);
            glm::vec2 lock(50.0f, c.y);
            // The shackle is drawn before the body, which then hides the ring's lower part so that
            // it seems to enter the lock.
            Fill(image, Grow(Ring(lock - glm::vec2(0.0f, 12.0f), 15.0f, 7.0f), 3.0f), palette::kInk);
            Fill(image, Ring(lock - glm::vec2(0.0f, 12.0f), 15.0f, 7.0f), palette::kSilver);
            Shape body = RoundedRect(lock + glm::vec2(0.0f, 10.0f), glm::vec2(22.0f, 17.0f), 5.0f);
            Fill(image, Grow(body, 3.0f), palette::kInk);
            Fill(image, body, LinearGradient(lock, lock + glm::vec2(0.0f, 27.0f), palette::kGoldLight, palette::kGoldDeep));
            font.size = japanese ? 34.0f : 36.0f;
            // The word keeps to y 10 to 54, leaving the area below it for the cost. Its box starts
            // at x = 79, just past the lock, whose outline ends at 75.
            CandyText(image, font, text({"UNLOCK", "解放"}), glm::vec2(c.x + 24.0f, 32.0f), glm::vec2(w - 110.0f, 44.0f), palette::kWhite,
                      palette::kSilver);
            break;
        }
        case TitleLabel::Website: LabelButton(image, font, text({"WEBSITE", "公式サイト"}), palette::kCyan, palette::kWhite); break;
        case TitleLabel::BetHeading:
            font.size = japanese ? 56.0f : 62.0f;
            CandyText(image, font, text({"SMART BALL BET", "スマートボールのベット"}), c, glm::vec2(w - 16.0f, h - 12.0f), palette::kWhite,
                      palette::kGoldLight);
            break;
        default: break;
    }
    return image;
}

// The canvas comes from SizeOf and many shapes are measured from w and h, so those follow a
// changed size. Offsets given in plain pixels, such as the menu bars and the lock, do not.
Image PaintButton(ButtonImage which, const ArtFonts& fonts) {
    ImageSize size = SizeOf(Key(which));
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    switch (which) {
        case ButtonImage::Menu: {
            Shape disc = Circle(c - glm::vec2(0.0f, 3.0f), w * 0.42f);
            GlossyPanel(image, disc, palette::kBlue, palette::kGold, 9.0f);
            for (int k = -1; k <= 1; ++k) {
                // The three bars lie 22 pixels apart and share the disc's shift of 3 upwards, so
                // they stay centred on it.
                glm::vec2 at = c + glm::vec2(0.0f, static_cast<float>(k) * 22.0f - 3.0f);
                Shape bar = Capsule(at - glm::vec2(30.0f, 0.0f), at + glm::vec2(30.0f, 0.0f), 7.0f);
                Fill(image, Grow(bar, 3.0f), palette::kInk);
                Fill(image, bar, palette::kWhite);
            }
            break;
        }
        case ButtonImage::Play: LabelButton(image, fonts.Latin(64.0f), "PLAY", Hex(0x17B34A), palette::kGold); break;
        case ButtonImage::Locked: {
            Shape shape = ButtonShape(image);
            GlossyPanel(image, shape, palette::kGrey, palette::kSilver, 8.0f);
            glm::vec2 lock(62.0f, c.y);
            Fill(image, Grow(Ring(lock - glm::vec2(0.0f, 12.0f), 15.0f, 7.0f), 3.0f), palette::kInk);
            Fill(image, Ring(lock - glm::vec2(0.0f, 12.0f), 15.0f, 7.0f), palette::kSilver);
            Shape body = RoundedRect(lock + glm::vec2(0.0f, 10.0f), glm::vec2(22.0f, 17.0f), 5.0f);
            Fill(image, Grow(body, 3.0f), palette::kInk);
            Fill(image, body, LinearGradient(lock, lock + glm::vec2(0.0f, 27.0f), palette::kGoldLight, palette::kGoldDeep));
            // Without a cost to show, the word is centred in height and may be larger than on the
            // title's Unlock label. Its box starts at x = 95, clear of the lock's outline at 87.
            CandyText(image, fonts.Latin(50.0f), "UNLOCK", glm::vec2(c.x + 30.0f, c.y - 2.0f), glm::vec2(w - 130.0f, h - 44.0f), palette::kWhite,
                      palette::kSilver);
            break;
        }
        case ButtonImage::Bet1:
        case ButtonImage::Bet2:
        case ButtonImage::Bet5:
        case ButtonImage::Bet10: {
            const int bets[4] = {1, 2, 5, 10};
            // Relies on the four bet values standing side by side in ButtonImage, in this order:
            // Bet5 is two after Bet1 and gives bets[2], which is 5.
            int bet = bets[static_cast<int>(which) - static_cast<int>(ButtonImage::Bet1)];
            LabelButton(image, fonts.Latin(52.0f), "BET " + std::to_string(bet), palette::kOrange, palette::kGold);
            break;
        }
        case ButtonImage::CodeA:
        case ButtonImage::CodeB:
        case ButtonImage::CodeC:
        case ButtonImage::CodeD: {
            // Four faint confetti stars like the ones in the background: the hidden code is for
            // those who look, so nothing here reads as a button (no rim, no letter, no gloss).
            const int k = static_cast<int>(which) - static_cast<int>(ButtonImage::CodeA);
            const Color tints[4] = {palette::kPink, palette::kCyan, palette::kYellow, palette::kGreen};
            // Gives turns of -0.45, -0.15, 0.15 and 0.45, so the four stars do not look stamped
            // from one mould.
            const float turn = 0.3f * static_cast<float>(k) - 0.45f;
            Fill(image, Star(c, w * 0.3f, w * 0.13f, 5, turn), WithAlpha(tints[k], 0.45f));
            break;
        }
        case ButtonImage::Website: LabelButton(image, fonts.Latin(50.0f), "WEBSITE", palette::kCyan, palette::kWhite); break;
        case ButtonImage::SliderTrack: {
            // The corner radius equals half the groove's height, which makes both ends full half
            // circles. The height must stay above 20 pixels for any groove to remain.
            Shape groove = RoundedRect(c, glm::vec2(w * 0.5f - 6.0f, h * 0.5f - 10.0f), h * 0.5f - 10.0f);
            Fill(image, Grow(groove, 4.0f), palette::kInk);
            Fill(image, groove, LinearGradient(c - glm::vec2(0.0f, h * 0.3f), c + glm::vec2(0.0f, h * 0.3f), Hex(0x0C0A22), Hex(0x3A3560)));
            // Cutting the rectangle with the groove keeps the faint light on its lower half inside
            // the rounded ends.
            Fill(image, Intersect(groove, Rect(glm::vec2(0.0f, c.y + 4.0f), glm::vec2(w, h))), WithAlpha(palette::kWhite, 0.12f));
            break;
        }
        case ButtonImage::SliderKnob: {
            Shape knob = Circle(c - glm::vec2(0.0f, 2.0f), w * 0.4f);
            GlossyPanel(image, knob, palette::kGold, palette::kWhite, 6.0f);
            // Shares the knob's centre, including the shift of 2 upwards; moving one without the
            // other would put the dot off centre.
            Fill(image, Circle(c - glm::vec2(0.0f, 2.0f), w * 0.12f), WithAlpha(palette::kGoldDeep, 0.8f));
            break;
        }
        case ButtonImage::MenuPanel: {
            Shape panel = RoundedRect(c, glm::vec2(w * 0.5f - 8.0f, h * 0.5f - 8.0f), 36.0f);
            GlossyPanel(image, panel, Hex(0x241A6B), palette::kGold, 10.0f);
            break;
        }
        case ButtonImage::Close: {
            Shape disc = Circle(c, w * 0.42f);
            GlossyPanel(image, disc, Hex(0x2A2444), palette::kSilver, 6.0f);
            // An eighth of a turn each way gives the two strokes of the cross. Each runs from c -
            // d to c + d, so it is 0.4 of the width long before its round ends.
            for (float turn : {0.785398f, -0.785398f}) {
                const glm::vec2 d(std::cos(turn) * w * 0.2f, std::sin(turn) * w * 0.2f);
                Shape bar = Capsule(c - d, c + d, 7.0f);
                Fill(image, Grow(bar, 3.0f), palette::kInk);
                Fill(image, bar, palette::kWhite);
            }
            break;
        }
        case ButtonImage::Count: break;
    }
    return image;
}

}  // namespace game::assets
