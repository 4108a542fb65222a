#pragma once
// A headless pusher scene holding only the slot machine's objects, with real physics, a recording
// audio device and the run's events kept in memory. Each test has a session of its own, so it
// starts from a fresh run's state.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/media/info_manager.hpp"
#include "game/media/scene_context.hpp"
#include "game/media/se.hpp"
#include "game/scenes/slot_machine_objects.hpp"
#include "game/state/bingo_chance_state.hpp"
#include "game/state/game_context.hpp"

namespace game::testing {

// One line of the event log, with its fields read back.
struct SlotEvent {
    std::string line;

    bool Is(const std::string& type) const { return line.find("\"type\":\"" + type + "\"") != std::string::npos; }
    long Int(const std::string& key) const {
        const std::string tag = "\"" + key + "\":";
        const size_t at = line.find(tag);
        if (at == std::string::npos) return -9999;
        const char* p = line.c_str() + at + tag.size();
        if (*p == 't') return 1;  // true
        if (*p == 'f') return 0;  // false
        return std::strtol(p, nullptr, 10);
    }
    long Step() const { return Int("step"); }
};

class SlotSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.state.wallet.Set(10000, BalanceReason::Grant);   // above the low-balance rule
        session.state.globals.setFieldBall(3);  // no ball chance
        ListenToEvents();
    }
    void ListenToEvents() {
        events.clear();
        counts.clear();
        session.events.OpenSink([this](const std::string& line) {
            events.push_back({line});
            const size_t at = line.find("\"type\":\"");
            if (at != std::string::npos) {
                const size_t from = at + 8;
                ++counts[line.substr(from, line.find('"', from) - from)];
            }
        });
    }
    void TearDown() override { engine.reset(); }
    // A fresh run within one test: the scene goes, the state starts over and the log closes.
    void ResetSlotState() {
        engine.reset();
        session.state = GameState{};
        session.events.Close();
        session.events.AttachClock(nullptr);
    }

    // Builds the scene with the slot machine and a sound-effect player with a clip of its own for
    // every effect, so the one-shots tell which effects played.
    void Build(uint64_t seed = 1, SlotMachineOptions options = {}) {
        eng::EngineConfig config;
        config.seed = seed;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &audio;
        if (effectClips.empty()) {
            eng::audio::ClipData blip;
            blip.samples.assign(16, 0);
            for (int k = 0; k < SE::SE_COUNT; ++k) effectClips.push_back(audio.CreateClip(blip));
        }
        engine = std::make_unique<eng::Engine>(std::move(config));
        session.events.AttachClock(&engine->GetClock());
        engine->RegisterScene("SlotTest", [this, options](eng::Scene& scene) {
            InstallGameContext(scene, session);
            eng::GameObject& seObject = scene.CreateObject(SE::OBJECT_NAME);
            SE& se = seObject.AddComponent<SE>();
            se.audioClips = effectClips;
            made = AddSlotMachineObjects(scene, options);
            // Distinct textures, so the faces a card shows can be read back.
            for (size_t i = 0; i < made.slot->slotSprite.size(); ++i)
                made.slot->slotSprite[i].texture = static_cast<eng::render::TextureId>(100 + i);
        });
        engine->LoadScene("SlotTest");
    }
    GameContext& Context() { return engine->CurrentScene()->Services().Get<GameContext>(); }

    // Takes every queued lottery off the queue at once, where the main lottery would run them.
    // These scenes hold the slot machine alone on purpose: the real main lottery would fly the
    // camera and play a machine for tens of seconds per entry, and the draw timings checked here
    // would then depend on the machines. The main lottery's own tests run the queue for real.
    void TakeQueuedLotteries() {
        while (session.state.globals.GetLottary() != LotteryKind::NONE) session.state.globals.DeleteLottary();
    }

    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
    }
    uint64_t Step() const { return engine->GetClock().step; }
    SlotManager& Slot() { return *made.slot; }

    int Played(int32_t effect) const {
        int n = 0;
        for (const auto& shot : audio.OneShots()) n += shot.clip == effectClips[static_cast<size_t>(effect)];
        return n;
    }
    // How many events of `type` so far; cheap enough to ask every step.
    int CountOf(const std::string& type) const {
        auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
    std::vector<SlotEvent> EventsOf(const std::string& type) const {
        std::vector<SlotEvent> out;
        for (const SlotEvent& e : events)
            if (e.Is(type)) out.push_back(e);
        return out;
    }
    // The face card `index` shows now (by the test's textures), or -1.
    int Face(int index) {
        const auto* sprite = Slot().slotObj[static_cast<size_t>(index)]->GetComponent<eng::SpriteRenderer>();
        return static_cast<int>(sprite->sprite.texture) - 100;
    }

    GameSession session;          // declared before the engine, so it outlives it
    eng::audio::NullAudio audio;  // likewise
    std::vector<eng::audio::ClipId> effectClips;  // by effect id
    std::unique_ptr<eng::Engine> engine;
    SlotMachineObjects made;
    std::vector<SlotEvent> events;
    std::map<std::string, int> counts;  // events by type
};

}  // namespace game::testing
