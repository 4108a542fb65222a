#pragma once
// The save files on disk: whole-file reads and crash-safe whole-file writes in one data directory.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::save {

struct FileReadResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::vector<uint8_t> bytes;
    std::string error;  // set when Failed
};

struct FileWriteResult {
    bool ok = false;
    std::string error;  // set when not ok
};

class SaveStorage {
public:
    // No save file is this large (a table holds about a thousand coins, 72 bytes each); anything
    // bigger is not ours and is refused before it is read into memory.
    static constexpr uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

    explicit SaveStorage(std::filesystem::path dataDirectory);

    const std::filesystem::path& directory() const { return directory_; }

    // File names begin with the separator ("/Field.dat") and are appended to the directory as
    // they stand; with std::filesystem a leading "/" would otherwise replace the whole path.
    std::filesystem::path PathFor(std::string_view fileName) const;

    bool Exists(std::string_view fileName) const;
    FileReadResult Read(std::string_view fileName) const;
    // Writes a sibling temporary file and renames it over the old one, so an interrupted write
    // leaves the previous save intact instead of a truncated one. Creates the directory if needed.
    FileWriteResult Write(std::string_view fileName, std::span<const uint8_t> bytes) const;

private:
    std::filesystem::path directory_;
};

}  // namespace game::save
