/*
 * Checks text drawing from font files to pixels: measuring, outlining, shrinking to a box,
 * stacking lines and counting missing glyphs, and also the UTF-8 decoder and the font file search.
 * The fixture opens the fonts once for its whole suite and lends them to each test's style as raw
 * pointers, so styles must not outlive the suite. Glyph sizes depend on the installed fonts, so
 * most size checks allow some slack instead of fixing exact pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/assets/font.hpp"
#include "engine/assets/text.hpp"
#include "engine/assets/utf8.hpp"
#include "support/test_dir.hpp"

namespace eng::assets {
namespace {

// The fonts come from the system's font packages (fonts-dejavu-core, fonts-noto-cjk); a machine
// without them skips these tests rather than failing them.
class TextTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. A font that is not found leaves its pointer null,
    // and `release()` hands ownership to the static pointers, which the teardown deletes.
    static void SetUpTestSuite() {
        if (auto path = FindFontFile({"DejaVuSans-Bold.ttf"})) latin_ = FontFace::Open(*path).release();
        if (auto path = FindFontFile({"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"})) japanese_ = FontFace::Open(*path, "JP").release();
    }
    // Deleting null does nothing, so fonts that were never opened need no check. The pointers are
    // cleared so that a repeated run in the same process cannot pick up deleted fonts.
    static void TearDownTestSuite() {
        delete latin_;
        delete japanese_;
        latin_ = japanese_ = nullptr;
    }
    // A skip raised here keeps the test body from running. Only the Latin font is required; the
    // Japanese test checks for its own.
    void SetUp() override {
        if (!latin_) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
    }
    // `japanese_` may be null, so the list can contain a null entry that the text code has to cope
    // with.
    static TextStyle Style(float size) {
        TextStyle s;
        s.fonts = {latin_, japanese_};
        s.size = size;
        return s;
    }
    // Static because googletest builds a new fixture object for each test, while the fonts have to
    // last for the suite.
    static FontFace* latin_;
    static FontFace* japanese_;
};
FontFace* TextTest::latin_ = nullptr;
FontFace* TextTest::japanese_ = nullptr;

// Starts inverted, with minimums above any pixel and maximums below, so the first inked pixel sets
// all four. The limits are inclusive, and they mean nothing while `count` is 0.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
};

// Any alpha above 0 counts, so faint antialiased edge pixels widen the box too.
InkBox InkOf(const Image& image) {
    InkBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 0) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
    return box;
}

TEST_F(TextTest, CentredTextInksInsideItsMeasuredBox) {
    Image image = MakeImage(400, 120);
    TextStyle style = Style(48.0f);
    style.outlineWidth = 4.0f;
    glm::vec2 size = MeasureText(style, "COIN 123");
    glm::vec2 topLeft = DrawText(image, style, "COIN 123", {200.0f, 60.0f});
    InkBox ink = InkOf(image);
    // This has to stop the test first: with no ink the box stays inverted, and its huge minimums
    // and -1 maximums would pass the four checks that follow.
    ASSERT_GT(ink.count, 500);
    EXPECT_GE(ink.minX, static_cast<int>(topLeft.x) - 1);
    EXPECT_LE(ink.maxX, static_cast<int>(topLeft.x + size.x) + 1);
    EXPECT_GE(ink.minY, static_cast<int>(topLeft.y) - 1);
    EXPECT_LE(ink.maxY, static_cast<int>(topLeft.y + size.y) + 1);
    // Centred: the ink's middle is at the anchor.
    EXPECT_NEAR(200.0f, 0.5f * (ink.minX + ink.maxX), 2.0f);
    EXPECT_NEAR(60.0f, 0.5f * (ink.minY + ink.maxY), 2.0f);
    // Capitals at 48 px are about 35 px tall, plus the outline.
    EXPECT_NEAR(35.0f + 8.0f, size.y, 6.0f);
}

TEST_F(TextTest, OutlineSurroundsTheFill) {
    TextStyle style = Style(40.0f);
    TextRaster plain = RasterizeText(style, "O");
    style.outlineWidth = 5.0f;
    TextRaster outlined = RasterizeText(style, "O");
    EXPECT_EQ(0, plain.outline.width);
    // An outline of 5 adds 5 pixels on the left and 5 on the right. The fill mask is enlarged
    // along with the outline mask, which is why the two can be compared index by index below.
    EXPECT_NEAR(plain.fill.width + 10, outlined.fill.width, 2);
    // The outline covers the fill wherever the fill has ink.
    for (size_t i = 0; i < outlined.fill.coverage.size(); ++i) ASSERT_GE(outlined.outline.coverage[i], outlined.fill.coverage[i]);
}

TEST_F(TextTest, FittingShrinksToTheBoxAndNeverGrows) {
    TextStyle style = Style(80.0f);
    float fitted = FitTextSize(style, "A LONG LINE OF TEXT", {200.0f, 100.0f});
    EXPECT_LT(fitted, 80.0f);
    TextStyle check = style;
    check.size = fitted;
    EXPECT_LE(MeasureText(check, "A LONG LINE OF TEXT").x, 200.0f);
    // Text that already fits gets its size back untouched, so exact equality is right here.
    EXPECT_EQ(80.0f, FitTextSize(style, "HI", {1000.0f, 1000.0f}));
}

TEST_F(TextTest, JapaneseRendersWithTheCjkFont) {
    if (!japanese_) GTEST_SKIP() << "no Noto CJK font installed";
    TextStyle style = Style(40.0f);
    TextRaster r = RasterizeText(style, "タイトルへ戻る");
    EXPECT_EQ(7, r.glyphCount);
    EXPECT_EQ(0, r.missingCount);
    int inked = 0;
    // Counts pixels more than half covered, so that a faint smear cannot pass for drawn glyphs.
    for (uint8_t v : r.fill.coverage) inked += v > 128;
    EXPECT_GT(inked, 300);
    // Full-width glyphs are about as wide as the size, so seven at 40 come to some 280 pixels; 210
    // leaves room for the blank space at both ends.
    EXPECT_GT(r.fill.width, 7 * 30);  // seven full-width glyphs
}

TEST_F(TextTest, MultipleLinesStackDownwards) {
    TextStyle style = Style(30.0f);
    glm::vec2 one = MeasureText(style, "AB");
    glm::vec2 two = MeasureText(style, "AB\nAB");
    EXPECT_NEAR(one.x, two.x, 1.0f);
    // A second line adds one line step, the size times the spacing, and not the height of the ink.
    EXPECT_NEAR(one.y + 30.0f * style.lineSpacing, two.y, 2.0f);
}

TEST_F(TextTest, MissingGlyphsAreCountedNotDrawn) {
    TextStyle style;
    style.fonts = {latin_};
    style.size = 20.0f;
    TextRaster r = RasterizeText(style, "A\xEE\x84\xA3");  // U+E123, private use: in no font
    // `glyphCount` leaves out missing glyphs: two characters go in, one is drawn and one is
    // reported missing.
    EXPECT_EQ(1, r.glyphCount);
    EXPECT_EQ(1, r.missingCount);
    EXPECT_GT(r.fill.width, 0);
}

TEST(Utf8, DecodesAllLengthsAndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD, so a three-byte character cut after
    // two yields two of them. A valid byte after a broken lead is kept, so the A survives. The
    // literals are split before A because A is a hex digit and would be read as part of the
    // escape.
    std::vector<Case> cases{
        {"A", U"A"},
        {"\xC3\x97", U"\u00D7"},
        {"\xE3\x82\xBF", U"\u30BF"},
        {"\xF0\x9F\x8E\xB0", U"\U0001F3B0"},
        {"\xFF" "A", U"\uFFFDA"},
        {"\xE3\x82", U"\uFFFD\uFFFD"},  // cut short
        {"\xC3" "A", U"\uFFFDA"},       // bad continuation
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, DecodeUtf8(c.in)) << c.in;
}

TEST(FontFile, FindsTheFirstInstalledCandidateAndNothingElse) {
    EXPECT_FALSE(FindFontFile({"no-such-font.ttf"}));
    EXPECT_FALSE(FindFontFile({"DejaVuSans-Bold.ttf"}, {"/nonexistent-dir"}));
    EXPECT_FALSE(FontFace::Open("/nonexistent-dir/x.ttf"));

    // The search order on folders of our own, whatever fonts this machine has: the file names in
    // order of preference, each looked for in every folder before the next name.
    const std::filesystem::path root = test::FreshTestDir("font_search");
    const std::filesystem::path first = root / "first", second = root / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // One byte is enough, as the search is expected to find files by name without opening them as
    // fonts. The temporary stream closes the file at the end of the statement.
    std::ofstream(first / "b.ttf").put('x');
    std::ofstream(second / "a.ttf").put('x');
    std::filesystem::create_directories(first / "dir.ttf");  // a folder is not a font file
    const std::vector<std::string> folders{first.string(), second.string()};
    struct Case {
        std::vector<std::string> names;
        std::optional<std::filesystem::path> found;
    };
    const Case cases[] = {
        {{"a.ttf", "b.ttf"}, second / "a.ttf"},  // the preferred name wins over the earlier folder
        {{"b.ttf", "a.ttf"}, first / "b.ttf"},
        {{"none.ttf", "b.ttf"}, first / "b.ttf"},
        {{"dir.ttf"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindFontFile(c.names, folders);
        // Stops the test on a mismatch, so that `*found` below is read only when it holds a value.
        // The empty name list has no first name to print.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << (c.names.empty() ? "" : c.names[0]);
        if (c.found) {
            EXPECT_EQ(std::filesystem::path(*found), *c.found);
        }
    }
    std::filesystem::remove_all(root);

    // Comes last because it depends on the machine's fonts: a skip here drops only these final
    // checks, after the ones on our own folders have run.
    const auto installed = FindFontFile({"no-such-font.ttf", "DejaVuSans-Bold.ttf"});
    if (!installed) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
    EXPECT_NE(std::string::npos, installed->find("DejaVuSans-Bold.ttf"));
    EXPECT_TRUE(FontFace::Open(*installed));
}

}  // namespace
}  // namespace eng::assets
