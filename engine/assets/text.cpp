/*
 * Turns UTF-8 text into coverage masks with FreeType and paints them onto images. PlaceGlyphs
 * sizes the faces, lays out the lines and renders a bitmap per glyph; RasterizeText finds the box
 * around all ink and stamps the bitmaps into a fill mask and, when outlined, an equally large
 * outline mask. Measuring, fitting and drawing build on that raster, so they agree on the ink box.
 * The FreeType faces are shared state: their size and glyph slot are overwritten as text is laid
 * out, so a face must not serve two threads at once.
 */
#include "engine/assets/text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/assets/utf8.hpp"

namespace eng::assets {
namespace {

struct GlyphBitmap {
    int left = 0;  // pixel position of the bitmap's top-left, relative to the first baseline start
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Blank glyphs such as spaces count as found although their bitmaps are empty. A glyph that fails
// to load enters neither count.
struct PlacedGlyphs {
    std::vector<GlyphBitmap> fills;
    std::vector<GlyphBitmap> outlines;
    int found = 0;
    int missing = 0;
};

// Takes ownership of `glyph`: a successful conversion frees the source and leaves the bitmap glyph
// in its place, a failed one leaves the source, so both paths free what remains.
GlyphBitmap BitmapOf(FT_Glyph glyph, FT_Vector subpixel, int penX, int penY) {
    GlyphBitmap out;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &subpixel, 1) != 0) {
        FT_Done_Glyph(glyph);
        return out;
    }
    FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bm = bg->bitmap;
    out.left = penX + bg->left;
    // FreeType measures `top` upwards from the baseline while rows here run down: with penY 40 and
    // a top of 30 the bitmap starts at row 10.
    out.top = penY - bg->top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // FreeType rows lie `pitch` bytes apart, which may exceed the width, so rows are copied
        // singly to pack them tightly.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    FT_Done_Glyph(glyph);
    return out;
}

// Fonts are tried in order and the first with a real glyph wins; index 0 is FreeType's missing
// glyph.
FT_Face FaceFor(const TextStyle& style, char32_t cp, FT_UInt& index) {
    for (const FontFace* font : style.fonts) {
        if (!font) continue;
        // Noted before the lookup, so a face also records characters it turns out to lack; faces
        // after the winner are not asked.
        if (std::set<char32_t>* notes = font->LookupNotes()) notes->insert(cp);
        FT_Face face = static_cast<FT_Face>(font->Face());
        index = FT_Get_Char_Index(face, static_cast<FT_ULong>(cp));
        if (index != 0) return face;
    }
    index = 0;
    return nullptr;
}

// Needs the faces already sized by PlaceGlyphs, since advances are read at the current size.
float LineAdvance(const TextStyle& style, const std::u32string& line) {
    float pen = 0.0f;
    for (char32_t cp : line) {
        FT_UInt index = 0;
        FT_Face face = FaceFor(style, cp, index);
        if (!face || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        pen += static_cast<float>(face->glyph->advance.x) / 64.0f + style.letterSpacing;
    }
    // Spacing belongs between glyphs, so the last one is taken off: three advances of 10 with
    // spacing 2 give 34, not 36.
    return pen - (line.empty() ? 0.0f : style.letterSpacing);
}

PlacedGlyphs PlaceGlyphs(const TextStyle& style, std::string_view utf8) {
    PlacedGlyphs placed;
    for (const FontFace* font : style.fonts) {
        // At 72 dpi a point is a pixel, so `size` is in pixels; FreeType wants 64ths, making 32 px
        // 2048. This must come before any advance is measured.
        if (font) FT_Set_Char_Size(static_cast<FT_Face>(font->Face()), 0, static_cast<FT_F26Dot6>(std::lround(style.size * 64.0f)), 72, 72);
    }
    FT_Stroker stroker = nullptr;
    const FontFace* strokerOwner = nullptr;
    for (const FontFace* font : style.fonts) {
        if (font) {
            strokerOwner = font;
            break;
        }
    }
    if (style.outlineWidth > 0.0f && strokerOwner) {
        FT_Stroker_New(static_cast<FT_Library>(strokerOwner->Library()), &stroker);
        // The stroker takes a radius, so the outline reaches `outlineWidth` pixels beyond the
        // glyph's edge.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(style.outlineWidth * 64.0f)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }

    // Lines are centred on each other by their advance widths; the block as a whole is aligned by ink.
    std::u32string text = DecodeUtf8(utf8);
    // Starting with one line means text without a newline still gets laid out.
    std::vector<std::u32string> lines(1);
    for (char32_t cp : text) {
        if (cp == U'\n') lines.emplace_back();
        else lines.back().push_back(cp);
    }
    std::vector<float> widths;
    float widest = 0.0f;
    for (const std::u32string& line : lines) {
        widths.push_back(LineAdvance(style, line));
        widest = std::max(widest, widths.back());
    }

    for (size_t li = 0; li < lines.size(); ++li) {
        float penX = (widest - widths[li]) * 0.5f;
        float penY = static_cast<float>(li) * style.size * style.lineSpacing;
        FT_Face previousFace = nullptr;
        FT_UInt previousIndex = 0;
        for (char32_t cp : lines[li]) {
            FT_UInt index = 0;
            FT_Face face = FaceFor(style, cp, index);
            if (!face) {
                ++placed.missing;
                continue;
            }
            // Kerning pairs glyph indices of a single face, so none applies where a fallback font
            // takes over.
            if (face == previousFace && FT_HAS_KERNING(face) && previousIndex != 0) {
                FT_Vector kern{0, 0};
                if (FT_Get_Kerning(face, previousIndex, index, FT_KERNING_UNFITTED, &kern) == 0)
                    penX += static_cast<float>(kern.x) / 64.0f;
            }
            // Embedded bitmaps are refused because the stroker needs vector outlines.
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
            ++placed.found;
            FT_Glyph glyph = nullptr;
            if (FT_Get_Glyph(face->glyph, &glyph) == 0) {
                // The pen splits into a whole pixel and 64ths: 12.75 becomes 12 and 48. Floor
                // keeps the fraction positive left of zero too. The y part is negated because
                // FreeType's y axis points up.
                int ix = static_cast<int>(std::floor(penX));
                int iy = static_cast<int>(std::floor(penY));
                FT_Vector sub{static_cast<FT_Pos>(std::lround((penX - static_cast<float>(ix)) * 64.0f)),
                              -static_cast<FT_Pos>(std::lround((penY - static_cast<float>(iy)) * 64.0f))};
                if (stroker) {
                    FT_Glyph border = nullptr;
                    // Stroking replaces the glyph it is given, so it works on a copy and the
                    // original stays for the fill.
                    if (FT_Glyph_Copy(glyph, &border) == 0) {
                        if (FT_Glyph_StrokeBorder(&border, stroker, 0, 1) == 0)
                            placed.outlines.push_back(BitmapOf(border, sub, ix, iy));
                        else
                            FT_Done_Glyph(border);
                    }
                }
                placed.fills.push_back(BitmapOf(glyph, sub, ix, iy));
            }
            penX += static_cast<float>(face->glyph->advance.x) / 64.0f + style.letterSpacing;
            previousFace = face;
            previousIndex = index;
        }
    }
    if (stroker) FT_Stroker_Done(stroker);
    return placed;
}

void Stamp(Mask& mask, const GlyphBitmap& g, int offsetX, int offsetY) {
    for (int y = 0; y < g.height; ++y) {
        int my = g.top + offsetY + y;
        if (my < 0 || my >= mask.height) continue;
        for (int x = 0; x < g.width; ++x) {
            int mx = g.left + offsetX + x;
            if (mx < 0 || mx >= mask.width) continue;
            uint8_t& dst = mask.coverage[static_cast<size_t>(my) * static_cast<size_t>(mask.width) + static_cast<size_t>(mx)];
            // Taking the larger value instead of adding keeps overlapping glyphs from overflowing:
            // 200 over 120 stays 200.
            dst = std::max(dst, g.pixels[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)]);
        }
    }
}

}  // namespace

TextRaster RasterizeText(const TextStyle& style, std::string_view utf8) {
    PlacedGlyphs placed = PlaceGlyphs(style, utf8);
    TextRaster raster;
    raster.glyphCount = placed.found;
    raster.missingCount = placed.missing;

    // Inverted limits, so if no glyph has ink, minX stays above maxX.
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    auto extend = [&](const std::vector<GlyphBitmap>& all) {
        for (const GlyphBitmap& g : all) {
            if (g.width == 0 || g.height == 0) continue;
            minX = std::min(minX, g.left);
            minY = std::min(minY, g.top);
            maxX = std::max(maxX, g.left + g.width);
            maxY = std::max(maxY, g.top + g.height);
        }
    };
    extend(placed.fills);
    // Outlines widen the box for both masks, so fill and outline share one size and can be
    // combined index by index.
    extend(placed.outlines);
    if (minX > maxX) return raster;  // nothing inked (spaces only, or no font)

    int w = maxX - minX, h = maxY - minY;
    // Where the first baseline starts inside the mask: ink from x -2 and y -20 gives (2, 20).
    raster.origin = glm::vec2(static_cast<float>(-minX), static_cast<float>(-minY));
    raster.fill = Mask{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0)};
    for (const GlyphBitmap& g : placed.fills) Stamp(raster.fill, g, -minX, -minY);
    if (!placed.outlines.empty()) {
        raster.outline = Mask{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0)};
        for (const GlyphBitmap& g : placed.outlines) Stamp(raster.outline, g, -minX, -minY);
        // The stroked border leaves the glyph's inside open; fill it so the outline is one solid backing.
        for (size_t i = 0; i < raster.outline.coverage.size(); ++i)
            raster.outline.coverage[i] = std::max(raster.outline.coverage[i], raster.fill.coverage[i]);
    }
    return raster;
}

// Ink size including the outline but not the shadow; zero when nothing is inked.
glm::vec2 MeasureText(const TextStyle& style, std::string_view utf8) {
    TextRaster r = RasterizeText(style, utf8);
    return glm::vec2(static_cast<float>(r.fill.width), static_cast<float>(r.fill.height));
}

// Changes `style` in place, so draw the result with that same style. It only shrinks, and the
// result may still exceed the box once `minSize` or the eighth retry is reached.
TextRaster RasterizeFitted(TextStyle& style, std::string_view utf8, glm::vec2 box, float minSize) {
    float outlinePerSize = style.size > 0.0f ? style.outlineWidth / style.size : 0.0f;
    TextRaster r = RasterizeText(style, utf8);
    auto fits = [&](const TextRaster& t) { return static_cast<float>(t.fill.width) <= box.x && static_cast<float>(t.fill.height) <= box.y; };
    // Ink scales almost linearly with size, so one proportional guess and a few small shrinking
    // steps settle it. The outline keeps its proportion to the size.
    for (int i = 0; i < 8 && !fits(r) && style.size > minSize; ++i) {
        float scale = std::min(box.x / std::max(1.0f, static_cast<float>(r.fill.width)), box.y / std::max(1.0f, static_cast<float>(r.fill.height)));
        // Ink 300 wide in a box of 200 takes size 48 to 32. If it is then still 204 wide, the 0.97
        // cap and the extra 0.98 give about 30.4, so near misses don't creep.
        style.size = std::max(minSize, style.size * std::min(scale, 0.97f) * (i == 0 ? 1.0f : 0.98f));
        style.outlineWidth = outlinePerSize * style.size;
        r = RasterizeText(style, utf8);
    }
    return r;
}

// Works on a copy. The size was found with the outline scaled along, so a caller applying it
// should scale `outlineWidth` too.
float FitTextSize(const TextStyle& style, std::string_view utf8, glm::vec2 box, float minSize) {
    TextStyle trial = style;
    RasterizeFitted(trial, utf8, box, minSize);
    return trial.size;
}

glm::vec2 DrawRaster(Image& image, const TextStyle& style, const TextRaster& r, glm::vec2 anchor, HAlign halign, VAlign valign) {
    glm::vec2 size(static_cast<float>(r.fill.width), static_cast<float>(r.fill.height));
    glm::vec2 topLeft = anchor;
    if (halign == HAlign::Center) topLeft.x -= size.x * 0.5f;
    if (halign == HAlign::Right) topLeft.x -= size.x;
    if (valign == VAlign::Middle) topLeft.y -= size.y * 0.5f;
    if (valign == VAlign::Bottom) topLeft.y -= size.y;
    if (r.fill.width == 0) return topLeft;
    // Only the drawing is rounded to whole pixels; the returned corner keeps its fraction.
    glm::ivec2 at(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)));

    const Mask& silhouette = r.outline.width > 0 ? r.outline : r.fill;
    if (style.shadowColor.a > 0.0f) {
        glm::ivec2 offset(glm::round(style.shadowOffset));
        // BlurMask spreads three times its radius, so a blur of 6 passes 2 and reaches 6 pixels.
        // Below 1.5 it rounds to 0 and the shadow is hard.
        int blur = static_cast<int>(std::lround(style.shadowBlur / 3.0f));
        if (blur <= 0) {
            FillMask(image, silhouette, at + offset, Solid(style.shadowColor));
        } else {
            int grown = 0;
            Mask soft = BlurMask(silhouette, blur, &grown);
            // The blurred mask grew on every side, so it moves back by that much to stay centred
            // under the text.
            FillMask(image, soft, at + offset - glm::ivec2(grown), Solid(style.shadowColor));
        }
    }
    // Shadow, outline, fill is the required order: the outline mask is solid behind the letters
    // and would cover a fill drawn earlier.
    if (r.outline.width > 0) FillMask(image, r.outline, at, Solid(style.outlineColor));
    FillMask(image, r.fill, at, style.fill);
    return topLeft;
}

// Rasterises anew on each call; for repeated text, keep a raster and pass it to DrawRaster.
glm::vec2 DrawText(Image& image, const TextStyle& style, std::string_view utf8, glm::vec2 anchor, HAlign halign, VAlign valign) {
    return DrawRaster(image, style, RasterizeText(style, utf8), anchor, halign, valign);
}

}  // namespace eng::assets
