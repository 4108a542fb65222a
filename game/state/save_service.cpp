/*
 * Owns the save folder and writes batches to it, on a background thread if one was started and
 * otherwise inside Submit. At most one batch waits in pending_ while another is being written, and
 * the mutex guards what the two threads share. The writer only leaves its results in finished_;
 * ReportFinished logs them on the thread that calls into the service. Once Flush returns, no write
 * is under way and the folder can be read or replaced.
 */
#include "game/state/save_service.hpp"

#include <string_view>
#include <utility>

#include "game/state/event_log.hpp"
#include "game/state/save_storage.hpp"


namespace game::save {
namespace {

std::string FileNames(const SaveBatch& batch) {
    std::string names;
    for (const SaveBatch::File& f : batch.files) {
        std::string_view name = f.name;
        while (!name.empty() && name.front() == '/') name.remove_prefix(1);
        if (!names.empty()) names += ' ';
        names += name;
    }
    return names;
}

}  // namespace

// Without a writer thread there is nothing to wait for, since Submit has already written each
// batch itself.
SaveService::~SaveService() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;  // the writer finishes what is pending first
    }
    wake_.notify_one();
    writer_.join();
}

void SaveService::Open(std::unique_ptr<SaveFolder> folder, bool background) {
    // The writer uses folder_ without holding the mutex, so it must be idle before the folder is
    // swapped.
    Flush();
    folder_ = std::move(folder);
    if (background && folder_ && !writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
}

const SaveFolder* SaveService::FolderForReading() {
    Flush();
    return folder_.get();
}

void SaveService::Submit(SaveBatch batch) {
    if (!folder_) return;
    ++submitted_;
    if (!writer_.joinable()) {
        finished_.push_back({WriteFiles(*folder_, batch), FileNames(batch), batch.coin});
        ReportFinished();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The newer save replaces the files it holds; a file only the older one held (the table
        // of a SaveAll overtaken by a SubData.dat save) is still written with it.
        if (pending_) {
            for (SaveBatch::File& older : pending_->files) {
                bool replaced = false;
                for (const SaveBatch::File& newer : batch.files) replaced = replaced || std::string_view(newer.name) == older.name;
                if (!replaced) batch.files.insert(batch.files.begin(), std::move(older));
            }
        }
        pending_ = std::make_unique<SaveBatch>(std::move(batch));
    }
    wake_.notify_one();
    ReportFinished();
}

void SaveService::Flush() {
    if (writer_.joinable()) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Both conditions are needed: WriterLoop empties pending_ before it writes, so during the
        // write only writing_ shows that work is left.
        idle_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    ReportFinished();
}

void SaveService::ReportFinished() {
    std::vector<Finished> results;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock but reported after its release, so logging does not hold up the
        // writer.
        results.swap(finished_);
    }
    for (const Finished& done : results) {
        ReportWrite(done.result, &memo_);
        if (!events_) continue;
        // Each finished write gets an event, even a repeated failure that memo_ keeps out of the
        // log.
        events_->Record("save.write").Str("files", done.files).Int("coin", done.coin).Bool("ok", done.result.ok);
        if (!done.result.ok) events_->Record("save.error").Str("when", "write").Str("reason", done.result.error);
    }
}

void SaveService::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, nothing left
        std::unique_ptr<SaveBatch> batch = std::move(pending_);
        writing_ = true;
        lock.unlock();
        Finished done{WriteFiles(*folder_, *batch), FileNames(*batch), batch->coin};
        lock.lock();
        writing_ = false;
        // Queued before the wake-up and under the same lock, so a Flush that was waiting finds
        // this result to report.
        finished_.push_back(std::move(done));
        idle_.notify_all();
    }
}

// On failure the service keeps the folder it had, and error holds the reason.
bool OpenSaveDirectory(SaveService& saves, const std::string& directory, std::string& error) {
    OpenedSaveStorage opened = OpenSaveStorage(directory);
    if (!opened.storage) {
        error = opened.error;
        return false;
    }
    saves.Open(std::move(opened.storage));
    return true;
}

bool OpenSaveDirectoryAndSay(SaveService& saves, const std::string& directory, std::FILE* out) {
    std::string why;
    const bool opened = OpenSaveDirectory(saves, directory, why);
    if (opened)
        std::fprintf(out, "coin-carnival: saves in %s\n", directory.c_str());
    else
        std::fprintf(out, "coin-carnival: cannot keep saves in %s (%s); playing without saving\n",
                     directory.c_str(), why.c_str());
    return opened;
}

}  // namespace game::save
