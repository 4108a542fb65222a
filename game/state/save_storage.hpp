#pragma once
// The save files in one folder on disk: whole-file reads and crash-safe writes of a set of files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/state/save_folder.hpp"

namespace game::save {

class SaveStorage final : public SaveFolder {
public:
    // No save file is this large (a table holds about a thousand coins, 72 bytes each); anything
    // bigger is not ours and is refused before it is read into memory.
    static constexpr uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

    explicit SaveStorage(std::filesystem::path dataDirectory);

    const std::filesystem::path& directory() const { return directory_; }

    // File names begin with the separator ("/Field.dat") and are appended to the directory as
    // they stand; with std::filesystem a leading "/" would otherwise replace the whole path.
    std::filesystem::path PathFor(std::string_view fileName) const;

    std::string Describe() const override { return directory_.string(); }
    bool Exists(std::string_view fileName) const override;
    FileReadResult Read(std::string_view fileName) const override;
    // Each file goes to a temporary file beside it, flushed to disk; only when every one was
    // written are they renamed over the old files, and the folder is flushed so the renames last.
    // A leftover temporary file is overwritten; a directory or anything else in its way is
    // stepped around with a temporary name of our own. Creates the folder if needed.
    //
    // A set of several files is replaced as one: once every new file is whole on disk, a commit
    // note naming them (COMMIT_FILE) is put in place, the renames follow, and the note is
    // removed. Whoever finds a note finishes its renames first (RollForward), and reads go to the
    // new files it names, so a crash or a failed rename between two renames never pairs a new
    // Field.dat with an old MainData.dat. The files' own bytes are untouched by any of this.
    FileWriteResult WriteTogether(std::span<const FileToWrite> files) const override;

    // Finishes a set left half-replaced by an interrupted save (see WriteTogether). True when no
    // set is left pending; false, with the reason, when its renames still fail.
    bool RollForward(std::string* error = nullptr) const;

    static constexpr const char* COMMIT_FILE = "SaveSet.commit";

    // Tests only: called at each step of a set's replacement (WriteStep), so a test can end the
    // process exactly there.
    enum class WriteStep { FilesWritten, CommitNoted, Renamed, Done };
    std::function<void(WriteStep, size_t renamed)> stepHook;

private:
    // The temporary file a pending commit names for `fileName`, or empty.
    std::filesystem::path PendingFor(std::string_view fileName) const;
    void Step(WriteStep step, size_t renamed) const {
        if (stepHook) stepHook(step, renamed);
    }

    std::filesystem::path directory_;
};

// A folder for saves, or the reason there is none: the folder is made when missing, and a file is
// written into it and removed again, so a folder we could not write to is found at start-up
// rather than at the first autosave.
struct OpenedSaveStorage {
    std::unique_ptr<SaveStorage> storage;  // null when the folder cannot be used
    std::string error;
};
OpenedSaveStorage OpenSaveStorage(const std::filesystem::path& dataDirectory);

}  // namespace game::save
