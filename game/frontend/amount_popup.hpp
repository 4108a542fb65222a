#pragma once
// Every credit and every win shows its amount where it happens:
//   AmountPopup   a "+N" that rises from a point of the screen and fades; amounts that arrive
//                 while it still shows add up ("+1", "+2", "+3" as coins roll into the pocket);
//   RisePopper    watches a number (the balance, the coins owed) and pops each rise of it;
//   WorldCaption  keeps a screen label over a point of the 3D table, hidden while the camera is
//                 away at a lottery machine.
// Presentation only: they read the game, never change it, and an idle frame allocates nothing
// (the text is rewritten only when an amount arrives).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/state/globals.hpp"

namespace eng {
class GameObject;
namespace ui {
class UiImage;
class UiRect;
class UiText;
}  // namespace ui
}  // namespace eng

namespace game {

class AmountPopup : public eng::ComponentOf<AmountPopup> {
public:
    static constexpr float LIFE_SECONDS = 1.2f;
    static constexpr float RISE = 110.0f;  // canvas units over its life

    // On the same object, made with it: its rectangle (anchored at the canvas centre) and text.
    eng::ui::UiRect* rect = nullptr;
    eng::ui::UiText* text = nullptr;
    eng::vec2 home{0.0f};  // where an amount rises from when Show is given no point

    void Start() override;
    void Update() override;
    // `amount` (> 0) arrived; it rises from `at` (canvas units from the centre), or from where the
    // showing amount already is when that one is still alive.
    void Show(int32_t amount);
    void Show(int32_t amount, eng::vec2 at);

    int32_t Showing() const { return alive_ ? amount_ : 0; }
    // The opacity and the rise `t` (0..1 of the life) after an amount arrived (pure).
    static float Alpha(float t);
    static float Lift(float t);

private:
    bool alive_ = false;
    double born_ = 0.0;
    int32_t amount_ = 0;
    eng::vec2 from_{0.0f};
    void Place(float t);
};

class RisePopper : public eng::ComponentOf<RisePopper> {
public:
    std::function<int64_t()> read;   // the number watched
    AmountPopup* popup = nullptr;

    void Update() override;

private:
    bool seen_ = false;
    int64_t last_ = 0;
};

class WorldCaption : public eng::ComponentOf<WorldCaption> {
public:
    // The point of the table the label stays over; none: the label keeps its own place and only
    // hides with the table.
    const eng::GameObject* target = nullptr;
    std::string targetName;  // or its name, looked up when the scene starts
    bool hidesWithLotteries = true;  // the pusher's: its camera turns away to the lottery machines
    // A label of one lottery machine's screen: shown only while that lottery runs.
    LotteryKind onlyDuring = LotteryKind::NONE;
    // A label that steps aside while that lottery runs (its screen says the same).
    LotteryKind hiddenDuring = LotteryKind::NONE;
    // Words that follow the game (a pocket whose kind alternates); asked every frame, the text is
    // rewritten only when the answer changes. Static strings only.
    std::function<const char*()> words;
    eng::vec2 offset{0.0f};                   // canvas units from that point
    eng::ui::UiRect* rect = nullptr;          // on the same object
    eng::ui::UiText* text = nullptr;
    eng::ui::UiImage* backing = nullptr;  // a plate behind the label, shown and hidden with it

    void Start() override;
    void Update() override;

private:
    const char* shownWords_ = nullptr;
};

}  // namespace game
