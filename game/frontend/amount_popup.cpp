#include "game/frontend/amount_popup.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

double Now(const eng::Component& c) { return c.GetEngine().GetClock().GameTime(); }

}  // namespace

float AmountPopup::Alpha(float t) {
    // Full at once, held, then gone over the last third.
    if (t <= 0.0f) return 1.0f;
    if (t >= 1.0f) return 0.0f;
    return t < 0.66f ? 1.0f : (1.0f - t) / 0.34f;
}

float AmountPopup::Lift(float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - u) * (1.0f - u);  // quick start, gentle end
}

void AmountPopup::Start() {
    if (text) text->visible = false;
}

void AmountPopup::Show(int32_t amount) { Show(amount, alive_ ? from_ : home); }

void AmountPopup::Show(int32_t amount, eng::vec2 at) {
    // Nobody sees a run without a renderer (the labs, the soak): no text to remake there.
    if (amount <= 0 || !text || !GetEngine().Renderer()) return;
    // A new amount within the life of the last one joins it and starts the rise again.
    amount_ = alive_ ? amount_ + amount : amount;
    alive_ = true;
    born_ = Now(*this);
    from_ = at;
    text->text = "+" + std::to_string(amount_);
    text->visible = true;
    Place(0.0f);
}

void AmountPopup::Place(float t) {
    if (rect) rect->anchoredPosition = from_ + eng::vec2(0.0f, RISE * Lift(t));
    if (text) text->color.a = Alpha(t);
}

void AmountPopup::Update() {
    if (!alive_) return;
    const float t = static_cast<float>(Now(*this) - born_) / LIFE_SECONDS;
    if (t >= 1.0f) {
        alive_ = false;
        if (text) text->visible = false;
        return;
    }
    Place(t);
}

void RisePopper::Update() {
    if (!read) return;
    const int64_t now = read();
    // The first look only learns the number: a balance loaded or laid out with the scene is not a win.
    if (seen_ && now > last_ && popup) popup->Show(static_cast<int32_t>(std::min<int64_t>(now - last_, INT32_MAX)));
    seen_ = true;
    last_ = now;
}

void WorldCaption::Start() {
    if (!target && !targetName.empty()) target = Object().GetScene().Find(targetName);
}

void WorldCaption::Update() {
    if (!rect || !text) return;
    if (words) {
        const char* now = words();
        if (now != shownWords_) {
            shownWords_ = now;
            text->text = now ? now : "";
        }
    }
    const GameState& state = Ctx(*this).state;
    // While a lottery or the jackpot has the camera the table point is elsewhere on screen.
    bool show = !hidesWithLotteries || (state.lottery.onStage == LotteryKind::NONE && !state.jackpot.isJackpot);
    if (onlyDuring != LotteryKind::NONE) show = state.lottery.onStage == onlyDuring;
    if (hiddenDuring != LotteryKind::NONE && state.lottery.onStage == hiddenDuring) show = false;
    const eng::vec2 screen = GetEngine().Input().screenSize;
    eng::vec2 pixel(0.0f);
    if (show && target) show = eng::ScreenPointOf(Object().GetScene(), target->Position(), screen, pixel);
    text->visible = show;
    if (backing) backing->visible = show;
    if (!show || !target) return;
    const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit(screen);
    rect->anchoredPosition = mapping.WindowToCanvas(pixel) - eng::ui::kReferenceCanvas * 0.5f + offset;
}

}  // namespace game
