#pragma once
// The game in a desktop window, on the shared desktop host.
#include <string>

#include "app/desktop_host.hpp"
#include "app/options.hpp"

namespace app {

// The host settings the game's command line asks for.
HostOptions GameHostOptions(const Options& options);

// Opens the window on the game's first scene and runs it until the player closes it (or the
// replayed recording ends); the exit status, or 1 with the reason in `error` when no window could
// be opened. A replay that leaves its recording says where in `replayError`.
int RunWindowed(const Options& options, std::string& error, eng::FrameRecorder* recorder = nullptr,
                eng::FrameReplayer* replayer = nullptr, std::string* replayError = nullptr);

}  // namespace app
