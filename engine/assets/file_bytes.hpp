#pragma once
// Whole files in and out, for the things the game writes and reads back itself (cached assets,
// screenshots). Neither trusts the file system: a read takes only a regular file, never blocks on a
// pipe or device that stands where a file should be, and never reads more than the caller allows;
// a write says whether every byte reached the file, closing included (a full disk often shows
// only when the last buffer is flushed).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::assets {

struct FileRead {
    std::optional<std::vector<uint8_t>> bytes;
    bool missing = false;  // nothing at the path (or no folder on the way): the ordinary miss
    std::string problem;   // why there are no bytes otherwise ("not a regular file", ...)
};

FileRead ReadRegularFile(const std::string& path, size_t maxBytes);

struct FileWrite {
    bool ok = false;
    int errorNumber = 0;  // errno of the failure (ENOSPC for a full disk), 0 when ok
    std::string problem;  // "cannot create ...: No such file or directory", ...
};

enum class WriteMode {
    Replace,    // create or truncate whatever file is there
    CreateNew,  // fail if anything is there, a link included: for temporary files of our own
};

FileWrite WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                         WriteMode mode = WriteMode::Replace);

}  // namespace eng::assets
