#pragma once
// The diagnostic log: one line per call, to stderr and to any sink a test or the app installs.
#include <functional>
#include <string>

namespace eng::log {

using Sink = std::function<void(const std::string& line)>;

void Write(const std::string& line);
// Replaces the sink; an empty sink restores stderr. Returns the previous one.
Sink SetSink(Sink sink);

}  // namespace eng::log
