#pragma once
// Sound on OpenAL Soft. Without an output device (a CI machine, a server) the game still runs,
// silently, on the null device.
#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace eng::audio {

// The OpenAL device, or a NullAudio when none can be opened; `note` says which and why.
std::unique_ptr<AudioDevice> CreateOpenAlAudioOrNull(std::string* note = nullptr);

}  // namespace eng::audio
