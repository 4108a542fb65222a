/*
 * Paints the pusher menu's pictures from code, lettering included. PaintMenuImage takes the canvas
 * size from SizeOf, looks up the wording in a table by the enum value and picks the font for the
 * language. A switch then draws the body and the label on top of it. Nothing is kept between
 * calls, so each call paints afresh.
 */
#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

struct MenuText {
    const char* english;
    const char* japanese;
};

// Rows stand in the order of MenuImage, which indexes them: MovieUnavailable is 3 and gets the
// fourth row. A new picture needs its row at the same position, or the later labels shift.
const MenuText kMenuText[static_cast<int>(MenuImage::Count)] = {
    {"WATCH A VIDEO\nGET A FEVER!", "動画を見て\nフィーバー!"},
    {"LOYAL MODE", "ロイヤルモード"},
    {"LOYAL MODE\nREADY!", "ロイヤルモード\n準備完了!"},
    {"NO VIDEO\nRIGHT NOW", "ただいま動画は\nありません"},
    {"\u266A MUSIC", "\u266A BGM"},
    {"SOUND FX", "効果音"},
    {"PRIVACY POLICY", "プライバシーポリシー"},
    {"BACK TO TITLE", "タイトルへ戻る"},
    {"MENU", "メニュー"},
    {"HOW TO PLAY", "遊び方"},
};

// The ink disc goes down first and 4 pixels larger, so its edge stays visible as an outline. With
// r = 34 the triangle runs from 10.2 left of the centre to 17 right of it, which keeps its centre
// of mass near c.
void PlayIcon(Image& image, glm::vec2 c, float r) {
    Fill(image, Grow(Circle(c, r), 4.0f), palette::kInk);
    Fill(image, Circle(c, r), RadialGradient(c - glm::vec2(r * 0.3f), r * 1.4f, palette::kWhite, palette::kSilver));
    Fill(image, Polygon({{c.x - r * 0.3f, c.y - r * 0.45f}, {c.x + r * 0.5f, c.y}, {c.x - r * 0.3f, c.y + r * 0.45f}}), palette::kRed);
}

}  // namespace

// `which` must be a real picture, below Count, because it indexes the wording before the switch is
// reached.
Image PaintMenuImage(MenuImage which, bool japanese, const ArtFonts& fonts) {
    ImageSize size = SizeOf(ImageKey{japanese ? ImageSet::MenuJapanese : ImageSet::MenuEnglish, static_cast<int>(which)});
    Image image = MakeImage(size.width, size.height);
    const MenuText& text = kMenuText[static_cast<int>(which)];
    const char* label = japanese ? text.japanese : text.english;
    TextStyle font = japanese ? fonts.Japanese(52.0f) : fonts.Latin(52.0f);
    font.lineSpacing = 1.05f;
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    switch (which) {
        case MenuImage::MovieButton: {
            Shape shape = ButtonShape(image);
            GlossyPanel(image, shape, Hex(0xFF5A1F), palette::kGold, 9.0f);
            PlayIcon(image, glm::vec2(72.0f, c.y - 2.0f), 34.0f);
            // The box is shifted right to clear the icon: its left edge falls at 134 for whatever
            // width, while the icon's outline ends at 110.
            CandyText(image, font, label, glm::vec2(c.x + 44.0f, c.y - 2.0f), glm::vec2(w - 180.0f, h - 36.0f), palette::kWhite, palette::kYellow);
            break;
        }
        case MenuImage::MovieUnavailable: {
            GlossyPanel(image, ButtonShape(image), palette::kGrey, palette::kSilver, 9.0f);
            CandyText(image, font, label, c - glm::vec2(0.0f, 2.0f), glm::vec2(w - 90.0f, h - 36.0f), palette::kWhite, palette::kSilver);
            break;
        }
        case MenuImage::LoyalButton:
            LabelButton(image, font, label, palette::kPink, palette::kGold, palette::kWhite, Hex(0xFFE0F0));
            Sparkle(image, glm::vec2(54.0f, 40.0f), 16.0f);
            break;
        case MenuImage::LoyalArmed:
            LabelButton(image, font, label, Hex(0x8A7F94), palette::kSilver, palette::kWhite, palette::kSilver);
            break;
        case MenuImage::MusicLabel:
        case MenuImage::SoundLabel:
        case MenuImage::MenuHeader:
            // Labels sit on the menu panel, so no button body: just big bold lettering.
            font.size = 84.0f;
            CandyText(image, font, label, c, glm::vec2(w - 24.0f, h - 20.0f), palette::kWhite, palette::kGoldLight);
            break;
        case MenuImage::PrivacyButton:
            LabelButton(image, font, label, palette::kBlue, palette::kSilver);
            break;
        case MenuImage::BackToTitle:
            LabelButton(image, font, label, Hex(0x17B34A), palette::kGold);
            break;
        case MenuImage::GuideButton:
            LabelButton(image, font, label, palette::kPurple, palette::kGold);
            break;
        case MenuImage::Count: break;
    }
    return image;
}

}  // namespace game::assets
