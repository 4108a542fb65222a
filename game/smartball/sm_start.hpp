#pragma once
// The smart ball launcher: it sweeps from side to side along the top of the table, launches a ball
// for every bet the player pays while the launch control is held, and credits the balls the
// pockets win (SmartBallState::winBuf) back as coins, one bet and one returned ball per 0.1 s.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
}

namespace game {

class DigitSystem;

class Sm_Start : public eng::ComponentOf<Sm_Start> {
public:
    // --- Scene settings -----------------------------------------------------------------------
    eng::GameObject* ballPrefab = nullptr;  // template: a sphere body tagged "LotBall"
    DigitSystem* coinDigit = nullptr;       // the balance on screen; may be missing
    float boundMax = 0.5f;                  // launched balls bounce between 0 and this
    float angle = 0.0f;                     // phase of the sweep, in half-turns

    // --- State --------------------------------------------------------------------------------
    eng::SequenceHandle insertCoroutine;  // the hold-to-launch loop of the last press
    int32_t counter = 0;                  // physics steps until a press may launch at once

    // --- Fixed numbers of every table ---------------------------------------------------------
    static inline const eng::vec3 GRAVITY{0.0f, -45.0f, -20.0f};
    static constexpr float ANGLE_STEP = 0.006f;
    static constexpr float SWEEP_HALF_WIDTH = 9.0f;
    static constexpr float PI = 3.1415927f;
    static constexpr int32_t COOL_DOWN_STEPS = 15;
    static constexpr float PRESS_DELAY = 0.3f;      // a press within the cool-down waits this long
    static constexpr float LAUNCH_INTERVAL = 0.4f;  // between launches while held
    static constexpr int LAUNCH_SPEED_MIN = 6;      // along -z, whole units
    static constexpr int LAUNCH_SPEED_MAX = 30;
    static constexpr float MAX_ANGULAR_VELOCITY = 20000.0f;
    static constexpr float CREDIT_INTERVAL = 0.1f;
    static constexpr float CREDIT_DELAY = 1.0f;     // before the first credit of a table
    static constexpr float CREDIT_Y = 4.878f;       // returned balls appear over the tray
    static constexpr float CREDIT_Z = 43.574f;

    // --- Launch control -----------------------------------------------------------------------
    void ClickEnter();
    void ClickExit();
    bool IsHeld() const { return !insertCoroutine.IsDone(); }
    // One ball for one bet, when the balance has it. Returns the ball, or null.
    eng::GameObject* StartBall();
    // The launcher's local x for a sweep phase.
    static float SweepX(float angle);

    // --- Sequences ----------------------------------------------------------------------------
    eng::Task<> InsertBallCoroutine();
    eng::Task<> WinCtrl();
    eng::Task<> SetCoin();
    // An empty balance is refilled (Wallet::SMART_BALL_REFILL) once the scene's saves are read.
    eng::Task<> RefillAfterLoad();

    void Start() override;
    void FixedUpdate() override;

private:
    void ShowCoin() const;
};

}  // namespace game
