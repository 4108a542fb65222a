// The console under the table: a panel behind each of the two counters with its caption in the
// player's language, so the balance and the coins still to come read at a glance on a phone.
// The panels are put in front of the counters in the description, so the counters draw over them.
#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/table_finish_textures.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/media/player_language.hpp"
#include "game/pusher/pusher_table_desc.hpp"

namespace game {

namespace {

using eng::vec2;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using scenes::Attach;
using scenes::Rgb;

struct Cell {
    const char* name;
    float anchorX;  // as the counter above it is anchored
    const char* english;
    const char* japanese;
    vec4 tint;
};

const Cell kCells[] = {
    {"CoinConsole", 0.27f, "COINS", "コイン", Rgb(0x5A34B8)},
    {"WinConsole", 0.73f, "PAYOUT", "払い出し", Rgb(0xB02E8A)},
};

}  // namespace

std::vector<PartDesc> CounterConsoleParts() {
    std::vector<PartDesc> parts;
    for (const Cell& cell : kCells) {
        PartDesc panel = scenes::ScreenPart(cell.name, vec2(440.0f, 214.0f), vec2(0.0f, 128.0f));
        panel.anchor = vec2(cell.anchorX, 0.0f);
        parts.push_back(panel);
        PartDesc caption = scenes::ScreenPart(std::string(cell.name) + "Caption", vec2(400.0f, 56.0f), vec2(0.0f, 70.0f),
                                              cell.name);
        parts.push_back(caption);
    }
    return parts;
}

void AddCounterConsole(MachineDesc& d) {
    // Before the coin counter, so it is drawn first, under the digits.
    std::vector<PartDesc> parts = CounterConsoleParts();
    const auto at = std::find_if(d.parts.begin(), d.parts.end(), [](const PartDesc& p) { return p.name == "CoinDigit"; });
    d.parts.insert(at, parts.begin(), parts.end());
    for (const Cell& cell : kCells) {
        const vec4 tint = cell.tint;
        d.attachments.push_back(Attach<eng::ui::UiImage>(cell.name, [tint](eng::ui::UiImage& image, eng::GameObject& o) {
            image.texture = scenes::PanelTexture(o.GetScene().GetEngine());
            image.color = tint;
            image.raycastTarget = false;
        }));
        const Cell* c = &cell;
        d.attachments.push_back(Attach<eng::ui::UiText>(std::string(cell.name) + "Caption", [c](eng::ui::UiText& text, eng::GameObject& o) {
            text.text = PlayerReadsJapanese(o.GetScene()) ? c->japanese : c->english;
            text.fontSize = 44.0f;
            text.color = vec4(1.0f, 0.93f, 0.7f, 1.0f);
            eng::assets::TextStyle style;
            style.outlineWidth = 3.5f;
            style.outlineColor = eng::assets::Color{0.1f, 0.03f, 0.2f, 1.0f};
            text.SetStyle(style);
        }));
    }
}

}  // namespace game
