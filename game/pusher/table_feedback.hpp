#pragma once
// The table's answers to a win, each starting in the same step as its sound:
//   WinSparkle    a burst of glints where a coin drops into the win pocket (with SE_WIN_HOLE);
//   CheckerGlow   a halo that flares over the checker pocket while its lamp flashes (SE_CHECKER);
//   JackpotFlash  a white flash over the screen and a small shake of the camera when the jackpot
//                 presentation starts (with its music).
// Presentation only: they read the game's state and the moments it reports, never change them,
// and draw from a fixed pool, so a busy table allocates nothing for them.
#include <array>
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class GameObject;
class SpriteRenderer;
namespace ui {
class UiImage;
}
}  // namespace eng

namespace game {

class Checker;

class WinSparkle : public eng::ComponentOf<WinSparkle> {
public:
    static constexpr int POOL = 24;             // glints alive at once; the oldest is reused
    static constexpr int PER_COIN = 4;
    static constexpr float LIFE_SECONDS = 0.45f;

    // The glints, children made when the table is built (inactive until a burst).
    std::array<eng::SpriteRenderer*, POOL> glints{};

    // A coin fell into the win pocket at `where` (world).
    void Burst(eng::vec3 where);
    void Update() override;

    int Live() const;  // glints showing now

private:
    struct Glint {
        eng::vec3 from{0.0f};
        eng::vec3 drift{0.0f};
        double born = -1.0;
        float spin = 0.0f;
    };
    std::array<Glint, POOL> state_{};
    int next_ = 0;
    uint32_t scatter_ = 0x9E3779B9u;  // its own sequence: the game's random numbers stay untouched
    float Scatter();                  // -1..1
};

class CheckerGlow : public eng::ComponentOf<CheckerGlow> {
public:
    static constexpr float FADE_SECONDS = 0.35f;
    Checker* checker = nullptr;          // found by name when the scene starts
    eng::Sprite haloSprite;              // the picture of the halo, made when it starts
    eng::quat facing{1.0f, 0.0f, 0.0f, 0.0f};  // turns the halo toward the player
    eng::SpriteRenderer* halo = nullptr;  // a child of the sweeping pocket, so it travels with it

    void Start() override;
    void Update() override;

private:
    bool wasLit_ = false;
    double litAt_ = -1.0;
};

class JackpotFlash : public eng::ComponentOf<JackpotFlash> {
public:
    static constexpr float FLASH_SECONDS = 0.6f;
    static constexpr float SHAKE_SECONDS = 0.7f;
    eng::ui::UiImage* flash = nullptr;  // a white sheet over the screen
    eng::GameObject* camera = nullptr;
    // The shake is small (world units) and may be switched off; it is never applied without a
    // renderer, so headless runs keep the camera (and the taps cast from it) exactly in place.
    bool shakeCamera = true;
    float shakeSize = 0.06f;

    void Update() override;

    // The flash's opacity and the shake's size `seconds` after the jackpot started (pure).
    static float FlashAlpha(double seconds);
    static float ShakeAmount(double seconds);

private:
    bool wasJackpot_ = false;
    double startedAt_ = -1.0;
    eng::vec3 applied_{0.0f};  // the shake offset last put on the camera
};

}  // namespace game
