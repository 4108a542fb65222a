/*
 * Animates three short reactions to wins: glints, a halo, and a screen flash with a camera shake.
 * Burst stamps slots of a fixed pool, and Update ages those glints and switches them off. The halo
 * and the flash poll game state and start when it turns true, so a state that stays true does not
 * restart them. Progress is worked out from game-clock time since the start, not accumulated per
 * frame.
 */
#include "game/pusher/table_feedback.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/attractions/slot_machine_names.hpp"
#include "game/pusher/checker.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

double Now(const eng::Component& c) { return c.GetEngine().GetClock().GameTime(); }

}  // namespace

// A linear congruential step wrapping modulo 2^32. The low bits of such a sequence repeat soonest,
// so the top 24 are used; they also fit a float exactly.
float WinSparkle::Scatter() {
    scatter_ = scatter_ * 1664525u + 1013904223u;
    return static_cast<float>(scatter_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void WinSparkle::Burst(eng::vec3 where) {
    const double now = Now(*this);
    for (int i = 0; i < PER_COIN; ++i) {
        Glint& g = state_[static_cast<size_t>(next_)];
        eng::SpriteRenderer* sprite = glints[static_cast<size_t>(next_)];
        // The ring advances even past a null sprite. At 4 slots a coin, the seventh burst takes
        // over the first one's 4 of the 24.
        next_ = (next_ + 1) % POOL;
        g.from = where + eng::vec3(Scatter() * 0.25f, 0.15f + 0.1f * Scatter(), Scatter() * 0.1f);
        g.drift = eng::vec3(Scatter() * 0.6f, 1.2f + 0.5f * Scatter(), 0.0f);
        // Backdating makes the fourth glint start 0.12 s old, so it also ends first.
        g.born = now - 0.04 * i;  // a ripple rather than all at once
        g.spin = Scatter() * 90.0f;
        if (sprite) sprite->Object().SetActive(true);
    }
}

int WinSparkle::Live() const {
    int n = 0;
    for (const eng::SpriteRenderer* s : glints)
        if (s && s->Object().ActiveSelf()) ++n;
    return n;
}

void WinSparkle::Update() {
    const double now = Now(*this);
    for (int i = 0; i < POOL; ++i) {
        eng::SpriteRenderer* sprite = glints[static_cast<size_t>(i)];
        if (!sprite || !sprite->Object().ActiveSelf()) continue;
        const Glint& g = state_[static_cast<size_t>(i)];
        const float t = static_cast<float>(now - g.born) / LIFE_SECONDS;
        if (t >= 1.0f) {
            sprite->Object().SetActive(false);
            continue;
        }
        const float age = std::max(t, 0.0f);
        eng::GameObject& o = sprite->Object();
        o.SetPosition(g.from + g.drift * (age * LIFE_SECONDS));
        // Pops up big, then shrinks away as it fades.
        const float size = 0.55f * std::sin(3.14159f * std::sqrt(age));
        // The size peaks at a quarter of the life, about 0.11 s in, where the root is 0.5. The
        // floor keeps the scale above zero at birth.
        o.SetLocalScale(eng::vec3(std::max(size, 0.001f)));
        sprite->color = eng::vec4(1.0f, 0.95f, 0.7f, 1.0f - age * age);
    }
}

// Without a texture in haloSprite by now, no halo is made and Update returns at once. A checker or
// halo assigned beforehand is kept.
void CheckerGlow::Start() {
    if (!checker)
        if (eng::GameObject* o = GetScene().Find(CHECKER_OBJECT)) checker = o->GetComponent<Checker>();
    // The halo rides on the sweeping pocket (the checker volume's parent), so it follows the sweep.
    if (!checker || halo || !haloSprite.texture) return;
    eng::GameObject* pocket = checker->Object().Parent();
    if (!pocket) return;
    eng::GameObject& o = GetScene().CreateObject("CheckerGlowHalo", pocket);
    o.SetLocalPosition(eng::vec3(0.0f, 0.25f, 0.0f));
    o.SetRotation(facing);
    halo = &o.AddComponent<eng::SpriteRenderer>(haloSprite);
    halo->sortingOrder = 3;
    halo->visible = false;
}

void CheckerGlow::Update() {
    if (!checker || !halo) return;
    const double now = Now(*this);
    if (checker->isChecker && !wasLit_) litAt_ = now;
    // Recorded before the early return, so relighting during a fade still counts as a new start.
    wasLit_ = checker->isChecker;
    if (litAt_ < 0.0) return;
    const float t = static_cast<float>(now - litAt_);
    // Full while the lamp flashes, then a quick fade.
    const float over = std::max(t - Checker::FLASH_SECONDS, 0.0f) / FADE_SECONDS;
    // At 0.175 s past the flash, over is 0.5 and the halo's opacity 0.45.
    const float alpha = std::clamp(1.0f - over, 0.0f, 1.0f);
    halo->visible = alpha > 0.0f;
    halo->color = eng::vec4(1.0f, 0.85f, 0.3f, 0.9f * alpha);
    if (alpha <= 0.0f) litAt_ = -1.0;
}

// Squared fall-off: 0.85 at the start, about 0.21 at 0.3 s. Negative time, which Update passes
// before the first jackpot, gives 0.
float JackpotFlash::FlashAlpha(double seconds) {
    if (seconds < 0.0 || seconds >= FLASH_SECONDS) return 0.0f;
    const float t = static_cast<float>(seconds) / FLASH_SECONDS;
    return 0.85f * (1.0f - t) * (1.0f - t);
}

float JackpotFlash::ShakeAmount(double seconds) {
    if (seconds < 0.0 || seconds >= SHAKE_SECONDS) return 0.0f;
    return 1.0f - static_cast<float>(seconds) / SHAKE_SECONDS;
}

void JackpotFlash::Update() {
    const bool jackpot = Ctx(*this).state.jackpot.isJackpot;
    const double now = Now(*this);
    if (jackpot && !wasJackpot_) startedAt_ = now;
    wasJackpot_ = jackpot;
    const double since = startedAt_ < 0.0 ? -1.0 : now - startedAt_;
    if (flash) {
        const float a = FlashAlpha(since);
        flash->visible = a > 0.0f;
        flash->color = eng::vec4(1.0f, 0.97f, 0.85f, a);
    }
    if (!camera) return;
    // Take last frame's offset back off first, so the camera always returns to where the game put it.
    eng::vec3 offset(0.0f);
    const bool canShake = shakeCamera && GetEngine().Renderer() != nullptr &&
                          Ctx(*this).state.lottery.onStage == LotteryKind::NONE;
    // If shaking is disallowed midway, the offset becomes zero and the step below removes the last
    // one applied.
    const float amount = canShake ? ShakeAmount(since) * shakeSize : 0.0f;
    if (amount > 0.0f) {
        const float phase = static_cast<float>(since) * 50.0f;
        offset = eng::vec3(std::sin(phase) * amount, std::cos(phase * 1.3f) * amount * 0.6f, 0.0f);
    }
    if (offset != applied_) {
        // With the camera at x 2.03 and 0.03 applied, a new offset of -0.02 gives 1.98, so offsets
        // never add up.
        camera->SetPosition(camera->Position() - applied_ + offset);
        applied_ = offset;
    }
}

}  // namespace game
