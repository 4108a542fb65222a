#pragma once
// Device services in a browser: the page's language, links opened in a new tab, and saves in a
// folder the page mounts on IndexedDB (see web/shell/pre.js) before the game starts.
#include <memory>
#include <string>

#include "engine/platform/device.hpp"

namespace eng::web {

// Where the page mounts its IndexedDB-backed folder.
inline constexpr const char* SAVE_FOLDER = "/saves/";

std::unique_ptr<DeviceServices> CreateWebDevice();

}  // namespace eng::web
