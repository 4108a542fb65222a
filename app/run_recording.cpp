#include "app/run_recording.hpp"

#include <cstdio>
#include <cstdlib>

#include "app/build_identity.hpp"
#include "engine/platform/window_size.hpp"

namespace app {

eng::RecordingHeader RecordingHeaderFor(const Options& o, uint64_t seed) {
    eng::RecordingHeader h;
    h.Set("recording", "coin-carnival frames");
    h.Set("build", BuildIdentity());
    h.Set("git", BuildDescribe());
    h.SetNumber("seed", seed);
    // A headless run always plays the pusher table.
    h.Set("scene", o.headless ? "MainGame" : o.scene);
    h.Set("lang", o.language);
    // A run that loaded saved files started from them; a replay without them starts afresh.
    const bool saves = !o.dataDirectory.empty() || (!o.headless && o.screenshot.empty());
    h.Set("saves", saves ? "loaded" : "none");
    h.SetNumber("autoplay", o.autoplay ? "true" : "false");
    h.Set("mode", o.headless ? "headless" : "window");
    h.Set("screen", std::to_string(o.window.x) + "x" + std::to_string(o.window.y));
    return h;
}

int OpenReplay(Options& o, eng::FrameReplayer& replayer, std::string& error) {
    if (replayer.Open(o.replayPath, BuildIdentity(), error) != eng::FrameReplayer::OpenResult::Ok) return 2;
    const eng::RecordingHeader& h = replayer.Header();
    char* end = nullptr;
    const std::string seed = h.Get("seed");
    o.seed = std::strtoull(seed.c_str(), &end, 10);
    if (seed.empty() || *end != '\0' || seed[0] < '0' || seed[0] > '9') {
        error = o.replayPath + " has no usable seed";
        return 2;
    }
    o.scene = h.Get("scene", o.scene);
    o.autoplay = h.Get("autoplay") == "true";
    o.language = h.Get("lang", o.language);
    if (h.Get("saves") == "loaded" && o.dataDirectory.empty())
        std::fprintf(stderr,
                     "coin-carnival: %s was recorded on a table loaded from saved files; without a copy of them "
                     "(--data DIR) the replay starts from a fresh table and will leave the recording early\n",
                     o.replayPath.c_str());
    // The window the run was played in, so the screen's layout and the pointer's pixels agree.
    if (std::optional<glm::ivec2> screen = eng::ParseWindowSize(h.Get("screen"))) o.window = *screen;
    return 0;
}

}  // namespace app
