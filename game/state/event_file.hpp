#pragma once
// The file the event log writes to. Lines go through stdio's buffer, and every failure is kept:
// opening (a missing folder), writing and closing (a full disk usually shows only when a buffer is
// flushed). A run that asked for the file can then say that it is incomplete instead of exiting as
// if all were well. After the first failure nothing more is written: the file is already
// incomplete, and the first reason is the one worth reporting.
#include <cstdio>
#include <string>

namespace game {

class EventFile {
public:
    EventFile() = default;
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;
    ~EventFile();

    // Creates the file anew (closing any open one first); false with the reason in Error().
    bool Open(const std::string& path);
    // Writes `line` and a line break.
    void WriteLine(const std::string& line);
    // Flushes and closes. False when anything since Open failed; the reason stays in Error()
    // until the next Open.
    bool Close();

    bool IsOpen() const { return file_ != nullptr; }
    bool Failed() const { return !error_.empty(); }
    // "cannot write events to PATH: No space left on device", or empty.
    const std::string& Error() const { return error_; }

private:
    void Fail(const char* what, int error);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace game
