#include "engine/audio/openal/quiet_audio_open.hpp"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace eng::audio {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// libasound's error hook, looked up at run time: the game does not link ALSA itself (OpenAL
// does, when it was built with that backend), and a process without it has nothing to quiet.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler AlsaHook(void* library) {
    return library ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}
#endif

}  // namespace

QuietAudioOpen::QuietAudioOpen() {
    // OpenAL Soft reads its log level when it first initialises, which is the device opening
    // below. A level the user set stays theirs (ALSOFT_LOGLEVEL=3 to see everything).
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa_) alsa_ = dlopen("libasound.so.2", RTLD_NOW);
    if (SetAlsaErrorHandler set = AlsaHook(alsa_)) set(IgnoreAlsaError);
#endif
}

QuietAudioOpen::~QuietAudioOpen() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Back to ALSA's own reporting for anything after the opening.
    if (SetAlsaErrorHandler set = AlsaHook(alsa_)) set(nullptr);
    if (alsa_) dlclose(alsa_);
#endif
}

}  // namespace eng::audio
