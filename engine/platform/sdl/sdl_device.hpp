#pragma once
// Device services on SDL: the system's preferred language, the system browser, and SDL's per-user
// preference folder for saves.
#include <memory>
#include <string>

#include "engine/platform/device.hpp"

namespace eng {

std::unique_ptr<DeviceServices> CreateSdlDevice(const std::string& organisation, const std::string& application);

}  // namespace eng
