#pragma once
// Where the save files live, as the game sees it: whole files read by name, and a set of files
// replaced together. The desktop keeps them in a folder (SaveStorage); the web build keeps them in
// the browser's storage behind the same interface.
#include <cstdint>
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

// One file of a save: its name as the game spells it ("/Field.dat") and its whole content.
struct FileToWrite {
    std::string_view name;
    std::span<const uint8_t> bytes;
};

class SaveFolder {
public:
    virtual ~SaveFolder() = default;

    // Where the saves are, for messages to the player.
    virtual std::string Describe() const = 0;
    virtual bool Exists(std::string_view fileName) const = 0;
    virtual FileReadResult Read(std::string_view fileName) const = 0;
    // Replaces every named file, or none: a file is replaced only once all of them were written in
    // full, so the files of one save never mix with those of another because one write failed.
    // An interruption (a crash, a power cut) leaves each file whole, old or new.
    virtual FileWriteResult WriteTogether(std::span<const FileToWrite> files) const = 0;

    FileWriteResult Write(std::string_view fileName, std::span<const uint8_t> bytes) const {
        const FileToWrite one{fileName, bytes};
        return WriteTogether(std::span<const FileToWrite>(&one, 1));
    }
};

}  // namespace game::save
