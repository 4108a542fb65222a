#include "game/scenes/scene_prewarm.hpp"

#include <exception>
#include <functional>
#include <system_error>
#include <thread>

#include "engine/core/threads.hpp"
#include "engine/engine.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/assets/scene_art.hpp"
#include "game/media/scene_audio.hpp"

namespace game::scenes {

void PrewarmSceneAssets(eng::Engine& engine, const ScenePrewarm& what) {
    // Both jobs are taken here, on the engine's thread; each then keeps to its own catalogue.
    std::function<void()> sounds = what.sounds ? SoundPreparation(engine, what.tracks) : std::function<void()>{};
    std::function<void()> images = ImagePreparation(engine, what.images);
    // What goes wrong on the sound thread is handed over and raised here, on the engine's
    // thread, once both jobs are done: an exception leaving a thread would end the process.
    std::exception_ptr soundFailure;
    std::thread soundThread;
    struct JoinOnLeaving {
        std::thread& thread;
        ~JoinOnLeaving() {
            if (thread.joinable()) thread.join();
        }
    } joinOnLeaving{soundThread};
    if (sounds && images && eng::CanStartThreads()) {
        try {
            soundThread = std::thread([&soundFailure, job = sounds] {
                try {
                    job();
                } catch (...) {
                    soundFailure = std::current_exception();
                }
            });
            sounds = nullptr;
        } catch (const std::system_error&) {
            // No threads on this platform: one after the other, below.
        }
    }
    if (images) images();
    if (sounds) sounds();
    if (soundThread.joinable()) soundThread.join();
    if (soundFailure) std::rethrow_exception(soundFailure);
}

void BackgroundWarmUp::Start() { StartSequence(WarmUp()); }

eng::Task<> BackgroundWarmUp::WarmUp() {
    co_await eng::WaitSeconds(delaySeconds);
    started_ = true;
    WarmImagesInBackground(GetEngine(), images);
    WarmTracksInBackground(GetEngine(), tracks);
}

void BackgroundWarmUp::OnDestroy() {
    if (!started_) return;
    started_ = false;
    // Taking a catalogue stops its job and waits for it.
    if (GetEngine().Renderer()) ImageCatalogFor(GetEngine());
    if (GetEngine().Audio()) SoundCatalogFor(GetEngine());
}

}  // namespace game::scenes
