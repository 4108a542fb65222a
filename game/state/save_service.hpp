#pragma once
// The run's saves: the folder they live in (none when saving is off) and the writer that puts them
// on disk. Flushing a file to disk takes milliseconds, far more than a frame can spare, so the
// game's thread only captures and encodes a save and hands the bytes over; a writer thread of the
// service replaces the files. A save handed over while an older one still waits replaces it: the
// newer state is the one worth keeping. Reads wait for the writes before them, so a scene that
// starts just after the last one saved on leaving loads what it saved.
//
// Builds without threads (the web build) write at once, on the game's thread.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/threads.hpp"
#include "game/state/save_folder.hpp"
#include "game/state/save_game.hpp"

namespace game {
class EventLog;
}

namespace game::save {

class SaveService {
public:
    SaveService() = default;  // saving off until Open
    ~SaveService();
    SaveService(const SaveService&) = delete;
    SaveService& operator=(const SaveService&) = delete;

    // Saves go to `folder` from now on; `background` false writes on the caller's thread.
    void Open(std::unique_ptr<SaveFolder> folder, bool background = kThreadsAvailable);
    bool Enabled() const { return folder_ != nullptr; }
    // The folder to read from, once every write handed over before is done; null when saving is
    // off.
    const SaveFolder* FolderForReading();

    // Hands over one save. Failures are logged with the "SaveData Error!:" prefix when they start
    // or change (by the next Submit or Flush), not at every autosave.
    void Submit(SaveBatch batch);
    // Returns once everything handed over is written or has failed; the failure is logged.
    void Flush();

    // Saves handed over and saves written (or failed), for tests and the figures.
    uint64_t Submitted() const { return submitted_; }

    // Each finished save is recorded there ("save.write" with the files, the balance and the
    // outcome; "save.error" with the reason), on the game's thread. Null: not recorded.
    void AttachEvents(EventLog* events) { events_ = events; }
    // Why the last finished save failed; empty when it was written (or none was made). Known
    // after Flush() for everything handed over before it.
    const std::string& LastFailure() const { return memo_.last; }

    static constexpr bool kThreadsAvailable = eng::CanStartThreads();

private:
    void WriterLoop();
    void ReportFinished();  // game thread: logs what the writer left in finished_

    std::unique_ptr<SaveFolder> folder_;
    WriteFailureMemo memo_;
    uint64_t submitted_ = 0;

    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::unique_ptr<SaveBatch> pending_;  // waiting for the writer; replaced by a newer save
    bool writing_ = false;
    bool stopping_ = false;
    struct Finished {
        FileWriteResult result;
        std::string files;  // "Field.dat MainData.dat SubData.dat"
        int32_t coin = 0;
    };
    std::vector<Finished> finished_;  // saves the game thread has not reported yet
    EventLog* events_ = nullptr;
};

// Opens the folder at `directory` (made when missing) for the run's saves. False, with the reason,
// when it cannot be used: the run then plays without saving.
bool OpenSaveDirectory(SaveService& saves, const std::string& directory, std::string& error);
// The same, telling the player on `out` where the saves are, or why there are none this time.
bool OpenSaveDirectoryAndSay(SaveService& saves, const std::string& directory, std::FILE* out);

}  // namespace game::save
