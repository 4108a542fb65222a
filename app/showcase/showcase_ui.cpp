/*
 * Lays out the screen controls: a banner, three running counters, a slider that tints the coins
 * and a button that drops one. Small helpers place an element by its centre and make panels,
 * labels and digit rows, which the builders then combine. After building, the counters advance
 * through CountUp, while the slider and button work through callbacks. Those callbacks keep
 * references or pointers to the scene, the readout and the coin tint, so all of these must outlive
 * the controls.
 */
#include "app/showcase/showcase_ui.hpp"

#include <array>
#include <string>

#include "app/showcase/count_up.hpp"
#include "app/showcase/showcase_art.hpp"
#include "app/showcase/showcase_coins.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "app/showcase/showcase_textures.hpp"
#include "engine/core/random.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/scene_art.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/se.hpp"

namespace showcase {
namespace {

using eng::GameObject;
using eng::Scene;
using eng::vec2;
using eng::vec4;
namespace ui = eng::ui;
using namespace layout;

// An element placed by its centre in canvas units.
ui::UiRect& Place(GameObject& o, vec2 center, vec2 size) {
    auto& rect = o.AddComponent<ui::UiRect>(size, center);
    // Anchored at the lower left, the canvas origin, so layout positions can be used unchanged.
    rect.SetAnchor(vec2(0.0f));
    return rect;
}

// Ignores the pointer by default, so shadows and backgrounds do not catch presses meant for a
// control; a panel that is itself a control has to turn raycastTarget back on.
GameObject& Panel(Scene& scene, const char* name, vec2 center, vec2 size, vec4 color, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    Place(o, center, size);
    auto& image = o.AddComponent<ui::UiImage>(ShowcaseTexture(scene.GetEngine(), "panel", PanelTexture), color);
    image.raycastTarget = false;
    return o;
}

// A panel with a soft drop shadow below and to the right, as the game's panels have.
GameObject& ShadedPanel(Scene& scene, const char* name, vec2 center, vec2 size, vec4 color) {
    Panel(scene, "Shadow", center + vec2(8.0f, -12.0f), size, vec4(0.0f, 0.0f, 0.0f, 0.35f));
    return Panel(scene, name, center, size, color);
}

// With a parent the label fills it, and `center` and `size` are ignored. The outline grows with
// the font, 64 giving 5.12 units, while the shadow offset stays fixed.
ui::UiText& Label(Scene& scene, const char* text, vec2 center, vec2 size, float fontSize, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(std::string("Label ") + text, parent);
    if (parent) {
        auto& rect = o.AddComponent<ui::UiRect>();
        rect.Stretch();
    } else {
        Place(o, center, size);
    }
    auto& label = o.AddComponent<ui::UiText>(text, fontSize);
    eng::assets::TextStyle style;
    style.outlineWidth = fontSize * 0.08f;
    style.outlineColor = eng::assets::Color{0.11f, 0.06f, 0.2f, 1.0f};
    style.shadowColor = eng::assets::Color{0.0f, 0.0f, 0.0f, 0.5f};
    style.shadowOffset = vec2(3.0f, -4.0f);
    label.SetStyle(style);
    return label;
}

// Slot d holds the picture of digit d.
std::array<eng::Sprite, 10> DigitSprites(eng::Engine& engine) {
    std::array<eng::Sprite, 10> digits;
    for (int d = 0; d < 10; ++d)
        digits[static_cast<size_t>(d)] = game::scenes::SharedImage(engine, {game::assets::ImageSet::Digit, d});
    return digits;
}

game::DigitSystem& Digits(Scene& scene, const char* name, vec2 origin, float size, game::DigitSystem::CENTERING centering,
                          game::DigitSystem::MODE mode) {
    GameObject& o = scene.CreateObject(name);
    Place(o, origin, vec2(96.0f, 128.0f) * size);
    auto& digits = o.AddComponent<game::DigitSystem>();
    digits.numSprite = DigitSprites(scene.GetEngine());
    digits.defaultSize = size;
    digits.maxSize = size * 1.35f;
    digits.centerMode = centering;
    digits.mode = mode;
    // DigitSystem spaces digits by the unscaled cell; scaled-down digits need the gap closed to
    // match, and the painted digits' wide margins a little more.
    digits.length = (96.0f - 14.0f) * size - 96.0f;
    return digits;
}

void BuildCounters(Scene& scene) {
    using C = game::DigitSystem::CENTERING;
    using M = game::DigitSystem::MODE;
    ShadedPanel(scene, "CounterRow", kCounterRowCenter, kCounterRowSize, vec4(0.12f, 0.05f, 0.3f, 0.9f));
    // Three cells: left-aligned plain, centred growing from big, right-aligned fading in.
    struct Cell {
        const char* caption;
        C centering;
        M mode;
        int32_t increment;
        int interval;
    };
    // COINS grows by 1 every 2 physics steps, BONUS by 321 every 30. The loop below indexes both
    // this table and kCounterNames up to kCounterCount, so neither may have fewer entries than
    // that.
    const Cell cells[] = {{"COINS", C::LEFT, M::NORMAL, 1, 2},
                          {"WIN", C::CENTER, M::SCALE_UP, 37, 20},
                          {"BONUS", C::RIGHT, M::SCALE_DOWN, 321, 30}};
    const float cellWidth = kCounterRowSize.x / kCounterCount;
    const float digitScale = 0.62f, digitCell = (96.0f - 14.0f) * digitScale;
    for (int i = 0; i < kCounterCount; ++i) {
        const Cell& cell = cells[i];
        const float left = kCounterRowCenter.x - kCounterRowSize.x * 0.5f + cellWidth * static_cast<float>(i);
        const float digitsY = kCounterRowCenter.y - 18.0f;
        Label(scene, cell.caption, vec2(left + cellWidth * 0.5f, kCounterRowCenter.y + 48.0f), vec2(cellWidth, 44.0f), 34.0f);
        float x = left + cellWidth * 0.5f;
        // Keeps the end digit 30 units inside the cell, with half a digit added because x is a
        // centre: the first cell starts at 40, so x is 40 + 30 + 25.42 = 95.42.
        if (cell.centering == C::LEFT) x = left + 30.0f + digitCell * 0.5f;
        if (cell.centering == C::RIGHT) x = left + cellWidth - 30.0f - digitCell * 0.5f;
        game::DigitSystem& digits = Digits(scene, kCounterNames[i], vec2(x, digitsY), digitScale, cell.centering, cell.mode);
        auto& count = digits.Object().AddComponent<CountUp>();
        count.increment = cell.increment;
        count.interval = cell.interval;
        // Limits the number to 99999. Five digits at 50.84 take about 254 units, which fits the
        // 333-unit cell with 30 free at either end.
        count.wrapAt = 100000;
    }
}

void BuildTintSlider(Scene& scene, CoinTint& tint) {
    eng::Engine& engine = scene.GetEngine();
    using game::assets::ButtonImage;
    Label(scene, "COIN TINT", kSliderReadoutCenter + vec2(-120.0f, 0.0f), vec2(340.0f, 60.0f), 40.0f);
    game::DigitSystem& readout = Digits(scene, kTintReadoutName, kSliderReadoutCenter + vec2(150.0f, 0.0f), 0.5f,
                                        game::DigitSystem::CENTERING::RIGHT, game::DigitSystem::MODE::SCALE_UP);
    Label(scene, "%", kSliderReadoutCenter + vec2(215.0f, 0.0f), vec2(60.0f, 60.0f), 40.0f);

    GameObject& track = scene.CreateObject(kTintSliderName);
    Place(track, kSliderCenter, kSliderSize);
    // The track image takes the pointer for the slider; the fill and knob above it let it through.
    GameObject& groove = scene.CreateObject("Groove", &track);
    auto& grooveRect = groove.AddComponent<ui::UiRect>();
    grooveRect.Stretch();
    // On a stretched rect this is the difference from the parent, so the 600 by 80 track gives a
    // groove of 580 by 48.
    grooveRect.size = vec2(-20.0f, -32.0f);
    auto& grooveImage = groove.AddComponent<ui::UiImage>();
    grooveImage.SetSprite(game::scenes::SharedImage(engine, game::assets::Key(ButtonImage::SliderTrack)));
    grooveImage.raycastTarget = false;
    // Fully transparent, yet it covers the whole track, so a press just outside the thinner groove
    // still reaches the slider.
    auto& hit = track.AddComponent<ui::UiImage>(0, vec4(1.0f, 1.0f, 1.0f, 0.0f));
    hit.raycastTarget = true;

    GameObject& fill = scene.CreateObject("Fill", &track);
    auto& fillRect = fill.AddComponent<ui::UiRect>();
    // Pinned to the track's left edge with its pivot there, the fill starts with no width and
    // extends to the right. Its height is 80 - 46 = 34, inside the groove's 48.
    fillRect.anchorMin = vec2(0.0f, 0.0f);
    fillRect.anchorMax = vec2(0.0f, 1.0f);
    fillRect.size = vec2(0.0f, -46.0f);
    fillRect.pivot = vec2(0.0f, 0.5f);
    // The same values as kCoinSilver, the colour a full slider gives the coins; keep the two in
    // step.
    auto& fillImage = fill.AddComponent<ui::UiImage>(ShowcaseTexture(engine, "panel", PanelTexture), vec4(0.86f, 0.88f, 0.93f, 1.0f));
    fillImage.raycastTarget = false;

    GameObject& knob = scene.CreateObject("Knob", &track);
    auto& knobRect = knob.AddComponent<ui::UiRect>(vec2(84.0f));
    auto& knobImage = knob.AddComponent<ui::UiImage>();
    knobImage.SetSprite(game::scenes::SharedImage(engine, game::assets::Key(ButtonImage::SliderKnob)));
    knobImage.raycastTarget = false;

    auto& slider = track.AddComponent<ui::UiSlider>(0.0f, 20.0f, 0.0f);
    slider.wholeNumbers = true;
    // The slider holds plain pointers to these child rects, so fill and knob must not be destroyed
    // before it.
    slider.fill = &fillRect;
    slider.handle = &knobRect;
    // The readout shows the slider the way the game's settings do: its whole value times five.
    slider.onValueChanged = [&readout, &tint](float v) {
        // v runs from 0 to 20 in whole steps: at 7 the readout shows 35 and the tint becomes 0.35.
        // Dividing by 20 must match the slider's maximum, or full travel would no longer mean
        // fully silver.
        readout.SetValueFromSlider(v);
        tint.SetAmount(v / 20.0f);
    };
}

void BuildDropButton(Scene& scene, CoinTint& tint) {
    GameObject& button = Panel(scene, kDropButtonName, kButtonCenter, kButtonSize, vec4(1.0f, 0.55f, 0.1f, 1.0f));
    // Panel switched this off; without it the button would get no presses.
    button.GetComponent<ui::UiImage>()->raycastTarget = true;
    auto& press = button.AddComponent<ui::UiButton>();
    press.hoverTint = vec4(1.0f, 0.95f, 0.85f, 1.0f);
    press.pressedTint = vec4(0.8f, 0.7f, 0.6f, 1.0f);
    Label(scene, "DROP", vec2(0.0f), vec2(0.0f), 64.0f, &button);
    Scene* where = &scene;
    CoinTint* coins = &tint;
    press.onClick = [where, coins] {
        // Looked up at each press because BuildShowcaseScene creates the sound object after the
        // UI. If there is none, the coin still drops, silently.
        if (game::SE* se = game::SE::FindIn(*where)) se->PlaySE(game::SE::SE_COIN_INSERT);
        const GameObject* coinTemplate = where->FindTemplate("Coin");
        if (!coinTemplate) return;
        // Onto the heap from a little above, tumbling, somewhere over its middle.
        eng::Random& rng = where->GetEngine().Rng();
        CoinSpawn spawn;
        // With the pile centred at (0, 0, 0.6), coins start 2.6 above the table, at x -1 to 1 and
        // z -0.1 to 1.3, well within the mound's 2.3 radius. The engine's own generator is used,
        // so its seed governs the drops too.
        spawn.position = kPileCenter + eng::vec3(rng.Range(-1.0f, 1.0f), 2.6f, rng.Range(-0.7f, 0.7f));
        spawn.rotation = eng::QuatFromEuler(eng::vec3(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0.0f));
        spawn.shade = rng.Range(0.9f, 1.06f);
        SpawnCoin(*where, *coinTemplate, *coins, spawn);
    };
}

}  // namespace

// Needs the tint that BuildCoins returns, so the coins have to be built first.
void BuildUi(Scene& scene, CoinTint& tint) {
    ShadedPanel(scene, "Banner", kBannerCenter, kBannerSize, vec4(1.0f, 0.28f, 0.62f, 1.0f));
    Label(scene, "PRESENTATION SHOWCASE", kBannerCenter + vec2(0.0f, 4.0f), kBannerSize - vec2(80.0f, 24.0f), 54.0f);
    BuildCounters(scene);
    ShadedPanel(scene, "ControlPanel", kControlPanelCenter, kControlPanelSize, vec4(0.3f, 0.22f, 0.95f, 1.0f));
    BuildTintSlider(scene, tint);
    BuildDropButton(scene, tint);
}

}  // namespace showcase
