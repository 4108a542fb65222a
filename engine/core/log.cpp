#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
// Worker threads (asset preparation) write too: one line at a time, and never while the sink is
// being replaced.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void Write(const std::string& line) {
    std::lock_guard<std::mutex> hold(Lock());
    if (const Sink& sink = CurrentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

Sink SetSink(Sink sink) {
    std::lock_guard<std::mutex> hold(Lock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace eng::log
