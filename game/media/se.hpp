#pragma once
// The scene's sound-effect player. It lives on the scene object named "SE" and puts itself into
// its scene's context (Ctx(*this).se) while it lives; every effect of the game is asked for by id
// through it. Effects
// overlap freely: each request starts its own voice on the engine's audio device.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

class SE : public eng::ComponentOf<SE> {
public:
    static constexpr int32_t SE_CHECKER = 0;
    static constexpr int32_t SE_CARD_TURN = 1;
    static constexpr int32_t SE_WIN_COIN = 2;
    static constexpr int32_t SE_SLOT_START = 3;
    static constexpr int32_t SE_WIN = 4;
    static constexpr int32_t SE_WIN_HOLE = 5;
    static constexpr int32_t SE_BINGO_POCKET_IN = 6;
    static constexpr int32_t SE_BINGO_LINE = 7;
    static constexpr int32_t SE_FALL_BALL = 8;
    static constexpr int32_t SE_JPC_PIRON = 9;
    static constexpr int32_t SE_JPC_FINISH = 10;
    static constexpr int32_t SE_THUNDER = 11;
    static constexpr int32_t SE_JPC_HIT = 12;
    static constexpr int32_t SE_JPC_START = 13;
    static constexpr int32_t SE_CARD_OPEN = 14;
    static constexpr int32_t SE_CARD_OPENED = 15;
    static constexpr int32_t SE_STEP_UP = 16;
    static constexpr int32_t SE_COIN_INSERT = 17;
    static constexpr int32_t SE_SM_WIN = 18;
    static constexpr int32_t SE_SM_POCKET = 19;
    static constexpr int32_t SE_SM_BALL = 20;
    static constexpr int SE_COUNT = 21;

    // The name of the object that carries it.
    static constexpr const char* OBJECT_NAME = "SE";

    // Scene data: one clip per effect id, made on the engine's audio device. A missing entry (or
    // clip 0) plays nothing.
    std::vector<eng::audio::ClipId> audioClips;

    // At normal pitch and the current seVolume of the game state.
    void PlaySE(int32_t se);
    // At the given pitch, keeping the volume the last PlaySE(se) left on the effect voice.
    void PlaySE(int32_t se, float pitch);

    // The settings the single effect voice carries between requests (a fresh voice: 1 and 1).
    float SourceVolume() const { return sourceVolume_; }
    float SourcePitch() const { return sourcePitch_; }

    // Becomes the context's player; gives the place up when it goes.
    void Awake() override;
    void OnDestroy() override;

    // The player on the scene's object named "SE", or null.
    static SE* FindIn(const eng::Scene& scene);

private:
    void Play(int32_t se);

    float sourceVolume_ = 1.0f;
    float sourcePitch_ = 1.0f;
};

}  // namespace game
