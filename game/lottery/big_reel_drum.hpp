#pragma once
// Turns the big reel about the z axis, all the time: at idle speed between lotteries, slowing a
// hair per step while a ball is on it, easing to a stop when the ball lands. The turn is made by
// the simulation (a kinematic body moved to each new angle), so a ball in a pocket is carried.
#include "engine/scene/component.hpp"
#include "game/lottery/big_reel_rules.hpp"

namespace eng {
class GameObject;
}

namespace game {

class BigReelDrum : public eng::ComponentOf<BigReelDrum> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    eng::GameObject* textureObj = nullptr;  // its material's "_DetailAlbedoMap" scrolls
    static constexpr const char* SCROLL_PROPERTY = "_DetailAlbedoMap";

    big_reel::ReelMotion motion;  // angle, spd, textureAngle, canDecrease

    void SetDefault() { motion.SetDefault(); }
    void SetSpeedUp() { motion.SetSpeedUp(); }
    // Starts StopSpd.
    void Stop();
    eng::Task<> StopSpd();

    void Start() override;
    void FixedUpdate() override;

private:
    eng::SequenceHandle stopping_;
};

}  // namespace game
