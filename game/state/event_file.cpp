/*
 * Writes lines to a file through stdio and remembers the first failure, which then blocks further
 * writing until the next Open. Closing reports whether the whole run since Open succeeded.
 */
#include "game/state/event_file.hpp"

#include <cerrno>
#include <cstring>

namespace game {

EventFile::~EventFile() { Close(); }

void EventFile::Fail(const char* what, int error) {
    if (error_.empty()) error_ = std::string(what) + " " + path_ + ": " + std::strerror(error);
}

bool EventFile::Open(const std::string& path) {
    Close();
    path_ = path;
    // Cleared after Close, which may have recorded a failure of the previous file.
    error_.clear();
    errno = 0;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Fail("cannot create the event file", errno ? errno : EIO);
        return false;
    }
    return true;
}

void EventFile::WriteLine(const std::string& line) {
    if (!file_ || Failed()) return;
    errno = 0;
    if (std::fputs(line.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF)
        Fail("cannot write events to", errno ? errno : EIO);
}

bool EventFile::Close() {
    if (file_) {
        errno = 0;
        // Flushed apart from closing so that a failed write of buffered lines is told from a
        // failed close, each with its own errno.
        const bool flushed = std::fflush(file_) == 0;
        const int flushError = errno;
        errno = 0;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!flushed) Fail("cannot write events to", flushError ? flushError : EIO);
        if (!closed) Fail("cannot finish the event file", errno ? errno : EIO);
    }
    return !Failed();
}

}  // namespace game
