#pragma once
// A smart ball pocket: a trigger volume with a kind. A ball that drops in sounds the pocket and,
// by the kind, wins balls (SmartBallState::winBuf, credited by Sm_Start), switches an alternating
// pocket to the other kind of its pair (its images follow), swings the pocket's gates open or
// shut, or opens them for a fever whose seconds count down on the pocket's two digits.
//
// Gates turn about their own local x axis: shut at 0 degrees, open at -40. A table turns a gate's
// hinge so that this swing lifts it out of the balls' way.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"
#include "game/smartball/pocket_type.hpp"

namespace eng {
class GameObject;
}

namespace game {

class Sm_Trigger : public eng::ComponentOf<Sm_Trigger> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    POCKET_TYPE pocketType = POCKET_TYPE::NONE;
    std::vector<eng::GameObject*> actionObject;        // the gates
    std::vector<eng::SpriteRenderer*> changeSpriteObj;  // fever kinds: [0] tens, [1] units
    std::vector<eng::Sprite> beforeChangeSprite;        // fever kinds: the digits 0 to 9
    std::vector<eng::Sprite> afterChangeSprite;
    std::string pocketName;  // in events
    // Told the balls won at the moment they are won, so the screen can show the pocket paying.
    std::function<void(int32_t balls)> onWin;

    // --- Fixed numbers ------------------------------------------------------------------------
    static constexpr float PAY_DELAY = 1.0f;
    static constexpr float OPEN_DEGREES = -40.0f;
    static constexpr float SWING_STEP = 0.05f;
    // A gate whose x angle (0..360) lies strictly between these stands open and is left alone.
    static constexpr float STANDING_OPEN_FROM = 300.0f;
    static constexpr float STANDING_OPEN_TO = 330.0f;

    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;

    eng::Task<> WinCheck(POCKET_TYPE kind);
    void ChangeSprite(bool isBefore);
    eng::Task<> OpenObj();
    eng::Task<> CloseObj();
    eng::Task<> FeverCounter();

    // A gate's x angle as the open test reads it: degrees in [0, 360).
    static float GateAngle(const eng::GameObject& gate);

private:
    void Win(int32_t balls);
    void ShowFeverDigits(int32_t seconds);
};

}  // namespace game
