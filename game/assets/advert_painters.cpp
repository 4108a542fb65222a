/*
 * Paints the house advert's lettering pictures in English or Japanese: the size comes from the
 * image key, the words from a table, and the layout from the picture's kind.
 */
#include "game/assets/painters.hpp"

namespace game::assets {

using namespace eng::assets;

namespace {

struct AdvertText {
    const char* english;
    const char* japanese;
};

// PaintAdvertImage indexes this by the enum's value, so the rows have to stay in AdvertImage's
// order; an enumerator added without a row would leave null strings.
const AdvertText kAdvertText[static_cast<int>(AdvertImage::Count)] = {
    {"SPIN THE SLOT!", "スロットを回せ!"},
    {"OPEN THE BINGO CARD!", "ビンゴを開けろ!"},
    {"HIT THE JACKPOT!", "ジャックポットを狙え!"},
    {"FEVER READY!", "フィーバー確定!"},
    {"WATCH TO THE END FOR A FEVER", "最後まで見るとフィーバー"},
};

}  // namespace

Image PaintAdvertImage(AdvertImage which, bool japanese, const ArtFonts& fonts) {
    ImageSize size = SizeOf(Key(which, japanese));
    Image image = MakeImage(size.width, size.height);
    const AdvertText& text = kAdvertText[static_cast<int>(which)];
    const char* label = japanese ? text.japanese : text.english;
    glm::vec2 c = CenterOf(image);
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    TextStyle font = japanese ? fonts.Japanese(96.0f) : fonts.Latin(104.0f);
    switch (which) {
        case AdvertImage::RewardBanner:
            // The panel stops 10 short of the sides and 14 short of top and bottom, which leaves
            // room for its shadow.
            GlossyPanel(image, RoundedRect(c, glm::vec2(w * 0.5f - 10.0f, h * 0.5f - 14.0f), 60.0f), palette::kRed, palette::kGold, 12.0f);
            CandyText(image, font, label, c - glm::vec2(0.0f, 4.0f), glm::vec2(w - 100.0f, h - 50.0f), palette::kWhite, palette::kYellow);
            Sparkle(image, glm::vec2(70.0f, 50.0f), 26.0f);
            Sparkle(image, glm::vec2(w - 70.0f, h - 50.0f), 22.0f);
            break;
        case AdvertImage::WatchHint:
            // Replaces the size chosen above before any lettering is drawn, since the hint is set
            // smaller than the captions.
            font.size = japanese ? 60.0f : 64.0f;
            CandyText(image, font, label, c, glm::vec2(w - 20.0f, h - 16.0f), palette::kWhite, palette::kGoldLight);
            break;
        default:
            CandyText(image, font, label, c, glm::vec2(w - 30.0f, h - 24.0f), palette::kGoldLight, palette::kGold);
            break;
    }
    return image;
}

}  // namespace game::assets
