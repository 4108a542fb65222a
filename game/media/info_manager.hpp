#pragma once
// The pusher scene's news ticker. Game events post small integers to the game state's queue; the
// panel shows them one at a time, oldest first, each sliding in from the left, drifting across the
// middle and easing out to the right. A value of 0 or more picks a message image; -n shows the
// win amount n. Posting never waits, and posts made while no panel exists wait for the next one.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;

class InfoManager : public eng::ComponentOf<InfoManager> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    std::vector<eng::Sprite> infoSprite;     // message images by message id
    // Makes the image of a message id whose infoSprite entry is only an outline (texture 0), the
    // first time that message is shown: a scene need not paint banners that are never posted.
    std::function<eng::Sprite(int32_t id)> loadSprite;
    eng::GameObject* spriteObj = nullptr;    // carries the screen image showing the message
    eng::GameObject* winObj = nullptr;       // carries the win amount; moved as a whole
    DigitSystem* winDigit = nullptr;         // inside winObj

    // The slide of every item, as the local x of the moving object.
    static constexpr float SLIDE_IN_FROM = -1500.0f;
    static constexpr float DRIFT_FROM = -100.0f;
    static constexpr float DRIFT_TO = 100.0f;
    static constexpr float SLIDE_OUT_TO = 1500.0f;
    static constexpr float SLIDE_STEP = 0.05f;  // 20 applications each way
    static constexpr float DRIFT_STEP = 0.01f;  // 101 applications
    static constexpr float PAUSE_SECONDS = 0.5f;

    // Shows the queue for as long as the component lives.
    eng::Task<> MainInfo();
    void Start() override;

private:
    // Slides `mover` along the three stages of the path, one position per physics step.
    static eng::Task<> RunPath(eng::GameObject& mover);
    static void SetX(eng::GameObject& mover, float x);
    // Puts the next item on its object; null when the item cannot be shown.
    eng::GameObject* Prepare(int32_t value);
    // infoSprite[id], made first through loadSprite if it has not been.
    const eng::Sprite& SpriteOf(int32_t id);
    std::vector<bool> loaded_;  // by message id: loadSprite has been asked
};

}  // namespace game
