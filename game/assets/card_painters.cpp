/*
 * Paints the slot card images: a framed card carrying one symbol, or a patterned back for face 0.
 * PaintCardFace builds the frame and the pale field, picks a symbol helper by face number and lays
 * a gloss over the result. The symbol helpers place their geometry as fractions of a centre and a
 * radius, so they scale with the card, while outline widths stay in pixels. Nothing is shared but
 * the image passed by reference, and each fill covers the ones before it, so the order of the
 * calls is the stacking order.
 */
#include <cmath>

#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

constexpr float kPi = 3.14159265f;

// Fills the grown copy first and the shape itself on top, so ink stays visible only as a rim of
// the given width outside the shape. The reverse order would bury the paint, and a translucent
// paint would let the ink show through. The rim adds to the shape's extent, so leave that much
// room around it.
void Outlined(Image& image, const Shape& shape, const Paint& paint, float outline = 6.0f) {
    Fill(image, Grow(shape, outline), palette::kInk);
    Fill(image, shape, paint);
}

// The light spot sits up and to the left, about 0.53 radius from the centre. The far edge of a
// circle is therefore 1.53 radii from the spot, which is why the gradient runs to 1.5 radii: the
// darkest stop is just reached at the lower right edge.
Paint Shiny(glm::vec2 center, float radius, Color base) {
    return RadialGradient(center + glm::vec2(-radius * 0.35f, -radius * 0.4f), radius * 1.5f,
                          {{0.0f, Shade(base, 0.65f)}, {0.3f, base}, {1.0f, Shade(base, -0.45f)}});
}

// The ellipse turns about its own centre, so changing the rotation never moves the highlight. It
// is translucent white and has to come after the colour it sits on.
void Highlight(Image& image, glm::vec2 at, glm::vec2 radii, float rotation = -0.5f) {
    Fill(image, Rotate(Ellipse(at, radii), at, rotation), WithAlpha(palette::kWhite, 0.75f));
}

// Both end points have x = 0, so the colour changes with height alone and the same paint suits a
// shape at any horizontal position.
Paint GoldPaint(float top, float bottom) {
    return LinearGradient(glm::vec2(0.0f, top), glm::vec2(0.0f, bottom),
                          {{0.0f, palette::kGoldLight}, {0.4f, palette::kGold}, {0.75f, palette::kGoldDeep}, {1.0f, palette::kGold}});
}

void DrawStar(Image& image, glm::vec2 c, float r) {
    Shape star = Star(c, r, r * 0.48f, 5);
    Outlined(image, star, GoldPaint(c.y - r, c.y + r), 7.0f);
    // A smaller star of nearly the same proportions (0.27 / 0.55 against 0.48), lifted by 0.04 r,
    // gives the face a raised look.
    Fill(image, Star(c + glm::vec2(0.0f, -r * 0.04f), r * 0.55f, r * 0.27f, 5), WithAlpha(palette::kWhite, 0.45f));
    Sparkle(image, c + glm::vec2(r * 0.55f, -r * 0.6f), r * 0.3f);
}

void DrawCherry(Image& image, glm::vec2 c, float r) {
    // The fruit centres are about 0.88 r apart and the two radii add up to 0.84 r, which leaves a
    // gap of 0.04 r. At the card's r of about 87 that is 3.5 pixels, less than the 6 pixel
    // outline, so the right cherry's rim slightly overlaps the left one.
    glm::vec2 left = c + glm::vec2(-r * 0.45f, r * 0.42f), right = c + glm::vec2(r * 0.42f, r * 0.55f);
    glm::vec2 top = c + glm::vec2(r * 0.15f, -r * 0.85f);
    float br = r * 0.42f;
    // Each stem starts 0.8 br above its fruit's centre, inside the circle, so the fruit painted
    // later hides the stem's end. Joining both stems before outlining keeps ink from running
    // between them where they meet at the top.
    Shape stems = Union(CurveStroke(left + glm::vec2(0, -br * 0.8f), c + glm::vec2(-r * 0.4f, -r * 0.4f), top, r * 0.06f),
                        CurveStroke(right + glm::vec2(0, -br * 0.8f), c + glm::vec2(r * 0.35f, -r * 0.2f), top, r * 0.06f));
    Outlined(image, stems, Solid(Hex(0x3F9B2F)), 4.0f);
    // The pivot is the stem joint, not the leaf's own centre. The leaf's near end reaches 0.02 r
    // past that joint, so it stays attached at whatever angle is chosen.
    Shape leaf = Rotate(Ellipse(top + glm::vec2(r * 0.38f, -r * 0.05f), glm::vec2(r * 0.4f, r * 0.17f)), top, 0.35f);
    Outlined(image, leaf, LinearGradient(top, top + glm::vec2(r * 0.6f, r * 0.3f), palette::kGreen, Hex(0x138A3A)), 4.0f);
    for (glm::vec2 at : {left, right}) {
        Outlined(image, Circle(at, br), Shiny(at, br, palette::kRed), 6.0f);
        Highlight(image, at + glm::vec2(-br * 0.35f, -br * 0.4f), glm::vec2(br * 0.28f, br * 0.14f));
    }
}

void DrawBell(Image& image, glm::vec2 c, float r) {
    // The circle's widest points, 0.55 r to each side at height -0.3 r, are also the upper corners
    // of the polygon, so the curve runs into the flared sides without a step. Change the two
    // together.
    Shape dome = Union(Circle(c + glm::vec2(0.0f, -r * 0.3f), r * 0.55f),
                       Polygon({{c.x - r * 0.55f, c.y - r * 0.3f}, {c.x + r * 0.55f, c.y - r * 0.3f}, {c.x + r * 0.85f, c.y + r * 0.55f},
                                {c.x - r * 0.85f, c.y + r * 0.55f}}));
    Shape rim = RoundedRect(c + glm::vec2(0.0f, r * 0.58f), glm::vec2(r * 0.92f, r * 0.14f), r * 0.14f);
    Shape knob = Circle(c + glm::vec2(0.0f, -r * 0.92f), r * 0.13f);
    Shape clapper = Circle(c + glm::vec2(0.0f, r * 0.8f), r * 0.17f);
    Shape body = Union({dome, rim, knob});
    // One ink silhouette for all the parts avoids outlines between them. The clapper is coloured
    // before the body because they overlap: it begins at 0.63 r, the rim ends at 0.72 r, and the
    // body must cover that strip for the clapper to hang from inside.
    Fill(image, Grow(Union(body, clapper), 6.0f), palette::kInk);
    Fill(image, clapper, Shiny(c + glm::vec2(0.0f, r * 0.8f), r * 0.17f, palette::kGoldDeep));
    Fill(image, body, LinearGradient(c - glm::vec2(r, 0.0f), c + glm::vec2(r, 0.0f),
                                     {{0.0f, palette::kGoldDeep}, {0.3f, palette::kGoldLight}, {0.55f, palette::kGold}, {1.0f, palette::kGoldDeep}}));
    // Dome and rim were filled as one body with one gradient, so this thin line is what sets the
    // rim apart.
    Fill(image, Outline(rim, 3.0f), WithAlpha(palette::kInk, 0.5f));
    Highlight(image, c + glm::vec2(-r * 0.3f, -r * 0.35f), glm::vec2(r * 0.1f, r * 0.3f), 0.3f);
}

void DrawGrapes(Image& image, glm::vec2 c, float r) {
    float gr = r * 0.25f;
    std::vector<glm::vec2> centers;
    const int rows[4] = {4, 3, 2, 1};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < rows[row]; ++k) {
            // Centres each row on c: four grapes lie at -1.5, -0.5, 0.5 and 1.5 steps, three at
            // -1, 0 and 1, so every row nests between the grapes of the one above. Steps of 1.75
            // gr across and 1.5 gr down are below the diameter of 2 gr, which makes neighbours
            // overlap.
            float x = (static_cast<float>(k) - static_cast<float>(rows[row] - 1) * 0.5f) * gr * 1.75f;
            centers.push_back(c + glm::vec2(x, -r * 0.3f + static_cast<float>(row) * gr * 1.5f));
        }
    }
    std::vector<Shape> all;
    for (glm::vec2 p : centers) all.push_back(Circle(p, gr));
    glm::vec2 stemTop = c + glm::vec2(r * 0.1f, -r * 0.95f);
    Shape stem = CurveStroke(c + glm::vec2(0.0f, -r * 0.5f), c + glm::vec2(-r * 0.05f, -r * 0.8f), stemTop, r * 0.07f);
    Shape leaf = Rotate(Ellipse(c + glm::vec2(r * 0.45f, -r * 0.7f), glm::vec2(r * 0.38f, r * 0.2f)), c + glm::vec2(r * 0.45f, -r * 0.7f), -0.4f);
    Fill(image, Grow(Union({Union(all), stem, leaf}), 6.0f), palette::kInk);
    Fill(image, stem, Solid(Hex(0x7A4A1E)));
    Fill(image, leaf, LinearGradient(c + glm::vec2(r * 0.1f, -r), c + glm::vec2(r * 0.8f, -r * 0.4f), palette::kGreen, Hex(0x138A3A)));
    for (auto it = centers.begin(); it != centers.end(); ++it) {
        // Grapes are painted from the top row down, each over the previous ones. The 2 pixel ink
        // ring goes in just before its own grape; without it the overlapping purple discs would
        // merge.
        Fill(image, Grow(Circle(*it, gr), 2.0f), palette::kInk);
        Fill(image, Circle(*it, gr), Shiny(*it, gr, palette::kPurple));
        Highlight(image, *it + glm::vec2(-gr * 0.35f, -gr * 0.4f), glm::vec2(gr * 0.26f, gr * 0.13f));
    }
}

void DrawGem(Image& image, glm::vec2 c, float r) {
    std::vector<glm::vec2> outline{{c.x - r * 0.9f, c.y - r * 0.25f}, {c.x - r * 0.5f, c.y - r * 0.7f}, {c.x + r * 0.5f, c.y - r * 0.7f},
                                   {c.x + r * 0.9f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}};
    Shape gem = Polygon(outline);
    Outlined(image, gem, LinearGradient(c - glm::vec2(r, r), c + glm::vec2(r, r), {{0.0f, Hex(0xB8F6FF)}, {0.5f, palette::kCyan}, {1.0f, Hex(0x0A64C8)}}),
             6.0f);
    // Facets: a lighter crown and a darker right half of the pavilion.
    Fill(image, Polygon({{c.x - r * 0.5f, c.y - r * 0.7f}, {c.x + r * 0.5f, c.y - r * 0.7f}, {c.x + r * 0.25f, c.y - r * 0.25f}, {c.x - r * 0.25f, c.y - r * 0.25f}}),
         WithAlpha(palette::kWhite, 0.45f));
    Fill(image, Polygon({{c.x, c.y - r * 0.25f}, {c.x + r * 0.9f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}}), WithAlpha(Hex(0x003A8C), 0.3f));
    // The facet edges are joined into one shape and filled once. Filled separately, the
    // translucent white would build up to brighter spots wherever two edges meet, such as at the
    // bottom tip.
    Shape facets = Union({Capsule({c.x - r * 0.9f, c.y - r * 0.25f}, {c.x + r * 0.9f, c.y - r * 0.25f}, 1.5f),
                          Capsule({c.x - r * 0.25f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}, 1.5f),
                          Capsule({c.x + r * 0.25f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}, 1.5f),
                          Capsule({c.x - r * 0.5f, c.y - r * 0.7f}, {c.x - r * 0.25f, c.y - r * 0.25f}, 1.5f),
                          Capsule({c.x + r * 0.5f, c.y - r * 0.7f}, {c.x + r * 0.25f, c.y - r * 0.25f}, 1.5f)});
    Fill(image, facets, WithAlpha(palette::kWhite, 0.7f));
    Sparkle(image, c + glm::vec2(-r * 0.45f, -r * 0.55f), r * 0.32f);
}

void DrawMelon(Image& image, glm::vec2 c, float r) {
    // The half disc hangs below its circle centre, so the centre is raised: the slice then spans
    // -0.35 r to 0.65 r around c instead of 0 to r.
    glm::vec2 o = c + glm::vec2(0.0f, -r * 0.35f);
    Shape half = Intersect(Circle(o, r), Rect(o - glm::vec2(r + 2.0f, 0.0f), glm::vec2(2.0f * r + 4.0f, r + 2.0f)));
    // Skin, rind and flesh are all tilted by -0.2 about c, not about the circle centre o. The
    // seeds below repeat the same angle and pivot by hand, so a new tilt has to be entered in
    // every one of these places.
    Shape halfRotated = Rotate(half, c, -0.2f);
    Fill(image, Grow(halfRotated, 6.0f), palette::kInk);
    Fill(image, halfRotated, LinearGradient(o, o + glm::vec2(0.0f, r), Hex(0x3FE06A), Hex(0x0E7A35)));
    Shape flesh = Rotate(Intersect(Circle(o, r * 0.82f), Rect(o - glm::vec2(r, 0.0f), glm::vec2(2.0f * r, r))), c, -0.2f);
    // The pale rind reaches 0.88 r and the flesh 0.82 r, so painting the rind first leaves a band
    // of 0.06 r between the flesh and the green skin.
    Fill(image, Rotate(Intersect(Circle(o, r * 0.88f), Rect(o - glm::vec2(r, 0.0f), glm::vec2(2.0f * r, r))), c, -0.2f), Hex(0xF4FFE0));
    Fill(image, flesh, RadialGradient(o, r * 0.85f, {{0.0f, Hex(0xFF7A8A)}, {0.7f, palette::kRed}, {1.0f, Hex(0xC8102E)}}));
    for (int k = 0; k < 5; ++k) {
        // The angles run from 0.35 to 2.75 radians, inside the half turn below the cut edge, so
        // every seed lands in the flesh. Odd seeds are pulled in from 0.5 r to 0.375 r to break up
        // the arc.
        float a = 0.35f + static_cast<float>(k) * 0.6f;
        glm::vec2 p = o + r * 0.5f * glm::vec2(std::cos(a), std::sin(a)) * (k % 2 ? 0.75f : 1.0f);
        glm::vec2 rp = c + glm::vec2(std::cos(-0.2f) * (p.x - c.x) - std::sin(-0.2f) * (p.y - c.y),
                                     std::sin(-0.2f) * (p.x - c.x) + std::cos(-0.2f) * (p.y - c.y));
        // The seed is taller than wide, so taking a quarter turn off its angle points the long
        // side along the radius from o; the further -0.2 follows the slice's tilt.
        Fill(image, Rotate(Ellipse(rp, glm::vec2(r * 0.05f, r * 0.09f)), rp, a - kPi * 0.5f - 0.2f), palette::kInk);
    }
    Gloss(image, halfRotated, 0.25f);
}

void DrawSeven(Image& image, glm::vec2 c, float r, const ArtFonts& fonts) {
    TextStyle style = fonts.Latin(r * 2.3f);
    style.outlineWidth = r * 0.2f;
    style.outlineColor = palette::kInk;
    style.shadowColor = WithAlpha(palette::kInk, 0.45f);
    style.shadowOffset = glm::vec2(0.0f, 5.0f);
    style.fill = Solid(palette::kInk);
    // The first pass lays down the wide ink outline and the shadow. The second draws the same
    // glyph with an outline half as wide, so the ink remains visible around the gold.
    DrawText(image, style, "7", c);
    // With the shadow left on, the second pass would cast it over the ink just drawn.
    style.shadowColor = Transparent();
    style.outlineWidth = r * 0.1f;
    style.outlineColor = palette::kGold;
    style.fill = LinearGradient(c - glm::vec2(0.0f, r), c + glm::vec2(0.0f, r),
                                {{0.0f, Hex(0xFF8A8A)}, {0.35f, palette::kRed}, {1.0f, Hex(0x9E0A1E)}});
    DrawText(image, style, "7", c);
}

void DrawBar(Image& image, glm::vec2 c, float r, const ArtFonts& fonts) {
    for (int k = 0; k < 2; ++k) {
        // The plate centres are 0.84 r apart and each plate is 0.68 r high, leaving 0.16 r between
        // them. At r of about 87 that is 14 pixels, and the two 5 pixel outlines still leave about
        // 4.
        glm::vec2 at = c + glm::vec2(0.0f, (k == 0 ? -1.0f : 1.0f) * r * 0.42f);
        Shape plate = RoundedRect(at, glm::vec2(r * 0.95f, r * 0.34f), r * 0.12f);
        Outlined(image, plate, LinearGradient(at - glm::vec2(0.0f, r * 0.34f), at + glm::vec2(0.0f, r * 0.34f), Hex(0x3A3550), Hex(0x0D0A1A)), 5.0f);
        Stroke(image, Grow(plate, -5.0f), 3.0f, palette::kGold);
        TextStyle style = fonts.Latin(r * 0.56f);
        style.fill = LinearGradient(at - glm::vec2(0.0f, r * 0.2f), at + glm::vec2(0.0f, r * 0.2f), palette::kGoldLight, palette::kGold);
        DrawText(image, style, "BAR", at);
    }
}

void DrawCrown(Image& image, glm::vec2 c, float r) {
    std::vector<glm::vec2> pts{{c.x - r * 0.9f, c.y + r * 0.5f}, {c.x - r * 0.95f, c.y - r * 0.45f}, {c.x - r * 0.45f, c.y - r * 0.05f},
                               {c.x, c.y - r * 0.75f},           {c.x + r * 0.45f, c.y - r * 0.05f}, {c.x + r * 0.95f, c.y - r * 0.45f},
                               {c.x + r * 0.9f, c.y + r * 0.5f}};
    Shape crown = Polygon(pts);
    Shape band = RoundedRect(c + glm::vec2(0.0f, r * 0.55f), glm::vec2(r * 0.92f, r * 0.17f), r * 0.06f);
    // Points 1, 3 and 5 of the outline are the crown's peaks. Adding or reordering points means
    // updating these indices.
    Shape tips = Union({Circle(pts[1], r * 0.12f), Circle(pts[3], r * 0.12f), Circle(pts[5], r * 0.12f)});
    Fill(image, Grow(Union({crown, band, tips}), 6.0f), palette::kInk);
    Fill(image, Union(crown, tips), GoldPaint(c.y - r * 0.8f, c.y + r * 0.5f));
    // Painted after the crown so that it covers the polygon's lower edge: the band spans 0.38 r to
    // 0.72 r and the crown ends at 0.5 r.
    Fill(image, band, LinearGradient(c + glm::vec2(0.0f, r * 0.38f), c + glm::vec2(0.0f, r * 0.72f), palette::kGoldLight, palette::kGoldDeep));
    Color jewels[3] = {palette::kRed, palette::kBlue, palette::kGreen};
    for (int k = -1; k <= 1; ++k) {
        glm::vec2 at = c + glm::vec2(static_cast<float>(k) * r * 0.5f, r * 0.55f);
        Fill(image, Grow(Circle(at, r * 0.1f), 2.5f), palette::kInk);
        Fill(image, Circle(at, r * 0.1f), Shiny(at, r * 0.1f, jewels[k + 1]));
    }
    Fill(image, Circle(c + glm::vec2(0.0f, r * 0.12f), r * 0.14f), Shiny(c + glm::vec2(0.0f, r * 0.12f), r * 0.14f, palette::kRed));
    Sparkle(image, c + glm::vec2(r * 0.55f, -r * 0.75f), r * 0.28f);
}

void DrawBall(Image& image, glm::vec2 c, float r) {
    Fill(image, Grow(Circle(c, r * 0.8f), 6.0f), palette::kInk);
    // The last stop is lighter than the one before it. The ball's far edge lies about 1.26 r from
    // the gradient's centre, or 0.97 of its 1.3 r radius, so the lower right rim brightens again
    // like reflected light.
    Fill(image, Circle(c, r * 0.8f),
         RadialGradient(c + glm::vec2(-r * 0.3f, -r * 0.35f), r * 1.3f,
                        {{0.0f, palette::kWhite}, {0.25f, Hex(0xE6EBF5)}, {0.65f, Hex(0x8A93A8)}, {0.9f, Hex(0x4A5066)}, {1.0f, Hex(0x9AA3B8)}}));
    Highlight(image, c + glm::vec2(-r * 0.3f, -r * 0.35f), glm::vec2(r * 0.22f, r * 0.12f));
    Sparkle(image, c + glm::vec2(r * 0.45f, -r * 0.5f), r * 0.25f);
}

void DrawCardBack(Image& image, glm::vec2 c, glm::vec2 half) {
    Shape inner = RoundedRect(c, half, 14.0f);
    Fill(image, inner, LinearGradient(c - half, c + half, Hex(0x5B2BD6), Hex(0x24105E)));
    // Diamond lattice clipped to the card.
    for (int k = -8; k <= 8; ++k) {
        float off = static_cast<float>(k) * 34.0f;
        for (float dir : {1.0f, -1.0f}) {
            Shape line = Capsule(c + glm::vec2(off - 300.0f * dir, -300.0f), c + glm::vec2(off + 300.0f * dir, 300.0f), 2.0f);
            Fill(image, Intersect(line, inner), WithAlpha(palette::kGold, 0.35f));
        }
    }
    Shape emblem = Circle(c, half.x * 0.5f);
    Fill(image, Grow(emblem, 6.0f), palette::kInk);
    Fill(image, emblem, RadialGradient(c - glm::vec2(10.0f, 12.0f), half.x * 0.7f, palette::kGoldLight, palette::kGoldDeep));
    Fill(image, Grow(Star(c, half.x * 0.38f, half.x * 0.17f, 5), 3.0f), palette::kInk);
    Fill(image, Star(c, half.x * 0.38f, half.x * 0.17f, 5), Hex(0xFFF6D0));
}

}  // namespace

// Face 0 is the back and returns early, 1 to 9 are the symbols, and any other value draws the
// ball.
Image PaintCardFace(int face, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{ImageSet::CardFace, face});
    Image image = MakeImage(size.width, size.height);
    glm::vec2 c = CenterOf(image);
    // For the 256 by 320 image this gives a half size of 120 by 150, a margin of 8 and 10 pixels
    // around the card. The inner field, 18 pixels further in, is 102 by 132.
    glm::vec2 half(static_cast<float>(size.width) * 0.5f - 8.0f, static_cast<float>(size.height) * 0.5f - 10.0f);
    Shape card = RoundedRect(c, half, 24.0f);
    GlossyPanel(image, card, face == 0 ? Hex(0x3A1C9A) : Hex(0xFFF7E6), palette::kGold, 12.0f);
    glm::vec2 innerHalf = half - glm::vec2(18.0f);
    if (face == 0) {
        DrawCardBack(image, c, innerHalf);
        Gloss(image, RoundedRect(c, innerHalf, 14.0f), 0.3f);
        return image;
    }
    Fill(image, RoundedRect(c, innerHalf, 14.0f), RadialGradient(c, innerHalf.y * 1.1f, Hex(0xFFFFFF), Hex(0xFFE7B8)));
    // Taken from the width, the tighter direction: 256 * 0.34 is about 87. The crown's side tips
    // then reach 1.07 r plus 6 pixels of ink, about 99, just inside the field's 102.
    float r = static_cast<float>(size.width) * 0.34f;
    glm::vec2 at = c + glm::vec2(0.0f, 6.0f);
    switch (face) {
        case 1: DrawStar(image, at, r); break;
        case 2: DrawCherry(image, at, r); break;
        case 3: DrawBell(image, at, r); break;
        case 4: DrawGrapes(image, at, r); break;
        case 5: DrawGem(image, at, r); break;
        case 6: DrawMelon(image, at, r); break;
        case 7: DrawSeven(image, at, r, fonts); break;
        case 8: DrawBar(image, at, r, fonts); break;
        case 9: DrawCrown(image, at, r); break;
        default: DrawBall(image, at, r); break;
    }
    // Goes last so that the shine lies over the symbol as well as the field, as if both were under
    // one glaze.
    Gloss(image, RoundedRect(c, innerHalf, 14.0f), 0.22f);
    return image;
}

}  // namespace game::assets
