#include "game/attractions/jackpot.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/sequence/tween.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/machine/coin_factory.hpp"
#include "game/media/bgm.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/music_player.hpp"
#include "game/state/event_log.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

void SetColor(eng::GameObject* object, eng::vec4 color) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::ui::UiImage>()) image->color = color;
}

void SetImage(eng::GameObject* object, const eng::Sprite& sprite) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::ui::UiImage>()) image->SetSprite(sprite);
}

void SetScale(eng::GameObject* object, float s) {
    if (object) object->SetLocalScale(eng::vec3(s));
}

void SetDigitShown(DigitSystem* digit, bool shown) {
    if (digit) digit->Object().SetActive(shown);
}

eng::vec4 White(float alpha) { return eng::vec4(1.0f, 1.0f, 1.0f, alpha); }

}  // namespace

void Jackpot::SetPanelY(float y) {
    // The panel is screen UI: its place is the rectangle's anchored position.
    if (auto* rect = Object().GetComponent<eng::ui::UiRect>())
        rect->anchoredPosition = eng::vec2(0.0f, y);
    else
        Object().SetLocalPosition(eng::vec3(0.0f, y, 0.0f));
}

eng::Task<> Jackpot::JackpotEffect() {
    JackpotState& announced = Ctx(*this).state.jackpot;
    announced.isJackpot = true;
    Ctx(*this).music.PlayBGM(BGM::BGM_JP);
    Object().SetActive(true);
    SetPanelY(0.0f);
    SetDigitShown(jackpotDigit, false);
    SetColor(flareObj, White(0.0f));
    const eng::Sprite& title = jackpotSprite[announced.jackpotType == 1 ? 1 : 0];
    SetImage(jackpotObj[0], title);
    SetImage(jackpotObj[1], title);
    Ctx(*this).events.Record("jackpot.start").Int("amount", announced.jackpotNum).Int("jackpotType", announced.jackpotType).Int("owed", Ctx(*this).state.globals.GetWin(0));

    // Title zooms in.
    for (float t = 0.0f; t <= 1.0f; t += 0.025f) {
        SetScale(jackpotObj[0], Facilities::moveBezier(3, t, 5.0f, 1.5f));
        SetColor(jackpotObj[0], White(t));
        co_await eng::NextStep();
    }
    SetScale(jackpotObj[0], 1.5f);
    SetColor(jackpotObj[0], White(1.0f));
    eng::SequenceHandle flare = StartSequence(JackpotFlare());

    // After-image expands and fades while the flare lights up.
    for (float t = 0.0f; t <= 1.0f; t += 0.025f) {
        SetScale(jackpotObj[1], Facilities::moveCos(t, 1.5f, 5.0f));
        SetColor(jackpotObj[1], White(1.0f - t));
        SetColor(flareObj, White(FLARE_ALPHA * t));
        co_await eng::NextStep();
    }
    SetScale(jackpotObj[1], 1.0f);
    SetColor(jackpotObj[1], White(0.0f));
    SetDigitShown(jackpotDigit, true);

    // Count-up; the truncated ease may stop short, so the amount is written at the end.
    const float amount = static_cast<float>(announced.jackpotNum);
    for (float t = 0.0f; t <= 1.0f; t += 0.005f) {
        jackpotDigit->value = static_cast<int32_t>(Facilities::moveCos(t, 0.0f, amount));
        co_await eng::NextStep();
    }
    jackpotDigit->value = announced.jackpotNum;
    co_await eng::WaitSeconds(4.0f);

    // The flare fades out over 20 steps (as a progress of 0.05 a step would) and ends dark.
    auto fadeFlare = [this](float alpha) { SetColor(flareObj, White(alpha)); };
    co_await eng::Tween(FLARE_ALPHA, 0.0f, FLARE_FADE_STEPS, eng::ease::Linear, fadeFlare);

    for (float t = 0.0f; t <= 1.0f; t += 0.025f) {
        SetPanelY(Facilities::moveCos(t, 0.0f, SLIDE_AWAY_Y));
        co_await eng::NextStep();
    }
    flare.Stop();

    // The rain pays win counter 0, not the announced amount: coins already waiting go too. An
    // empty counter pays nothing (rather than a coin from nowhere that would leave it at -1).
    // Each coin is due 0.05 s after the one before it, counted from the first, so the rain keeps
    // 20 coins a second although 0.05 s is not a whole number of physics steps.
    int32_t paid = 0;
    const double rainStart = Time().GameTime();
    while (Ctx(*this).state.globals.GetWin(Globals::COIN_1_SILVER) >= 1) {
        Ctx(*this).state.globals.AddWin(Globals::COIN_1_SILVER, -1);
        eng::Random& rng = Rng();
        const float x = rng.Range(-RAIN_HALF_SPAN, RAIN_HALF_SPAN);
        const float ax = rng.Range(0.0f, 360.0f);
        const float ay = rng.Range(0.0f, 360.0f);
        const float az = rng.Range(0.0f, 360.0f);
        if (const CoinFactory* coins = Ctx(*this).coins)
            coins->Create(Globals::COIN_1_SILVER, eng::vec3(x, RAIN_Y, RAIN_Z), eng::vec3(0.0f), eng::vec3(ax, ay, az),
                          Globals::LAYER_DEFAULT, CoinSource::Jackpot);
        ++paid;
        if (Ctx(*this).state.globals.GetWin(Globals::COIN_1_SILVER) < 1) break;
        const double due = rainStart + static_cast<double>(paid) * RAIN_INTERVAL;
        co_await eng::WaitSeconds(static_cast<float>(due - Time().GameTime()));
    }

    Ctx(*this).music.FadeOut(*this);
    co_await eng::WaitSeconds(2.0f);
    Ctx(*this).events.Record("jackpot.end").Int("amount", announced.jackpotNum).Int("paid", paid);
    announced.jackpotNum = 0;
    announced.isJackpot = false;
    Ctx(*this).music.PlayBGM(BGM::BGM_MAIN);
}

eng::Task<> Jackpot::JackpotFlare() {
    float angle = 0.0f;
    for (;;) {
        flareObj->SetLocalEulerAngles(eng::vec3(0.0f, 0.0f, angle));
        angle -= 0.5f;
        co_await eng::NextStep();
    }
}

}  // namespace game
