#pragma once
// Whether this build can start threads. A browser build without shared memory (the web build:
// SharedArrayBuffer would need cross-origin isolation headers from every host that serves the game)
// has none, and there starting one aborts rather than failing softly, so callers ask first.
namespace eng {

constexpr bool CanStartThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace eng
