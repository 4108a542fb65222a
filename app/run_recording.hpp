#pragma once
// What a recording's header keeps of the command line, and how a replay takes it back: the seed,
// the build, and every option that shapes play. Options that only change how the run is watched
// (the window, --events, --mute) are left to the replay's own command line.
#include <string>

#include "app/options.hpp"
#include "engine/platform/frame_recording.hpp"

namespace app {

// `seed` is the one the run really uses (a fresh one when the command line gave none).
eng::RecordingHeader RecordingHeaderFor(const Options& options, uint64_t seed);

// Opens `options.replayPath` and puts the recorded seed, scene, autoplay, language and screen
// into `options`. A replay never loads or saves the player's own folder; only a --data folder. The exit status to stop with when it cannot be replayed (2, with the reason in
// `error`), 0 when it can.
int OpenReplay(Options& options, eng::FrameReplayer& replayer, std::string& error);

}  // namespace app
