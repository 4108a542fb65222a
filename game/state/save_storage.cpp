#include "game/state/save_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace game::save {
namespace fs = std::filesystem;

SaveStorage::SaveStorage(fs::path dataDirectory) : directory_(std::move(dataDirectory)) {}

fs::path SaveStorage::PathFor(std::string_view fileName) const {
    while (!fileName.empty() && (fileName.front() == '/' || fileName.front() == '\\')) {
        fileName.remove_prefix(1);
    }
    return directory_ / fs::path(std::string(fileName));
}

bool SaveStorage::Exists(std::string_view fileName) const {
    std::error_code ec;
    const fs::path pending = PendingFor(fileName);
    return fs::is_regular_file(pending.empty() ? PathFor(fileName) : pending, ec);
}

FileReadResult SaveStorage::Read(std::string_view fileName) const {
    FileReadResult result;
    // A set whose renames were cut short is read as the new set it was becoming.
    const fs::path pending = PendingFor(fileName);
    const fs::path path = pending.empty() ? PathFor(fileName) : pending;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        result.status = FileReadResult::Status::Missing;
        return result;
    }
    result.status = FileReadResult::Status::Failed;
    // A file we cannot even look at is not "missing": treating it so would let the next save
    // replace a save we merely failed to read.
    if (ec) {
        result.error = path.filename().string() + ": " + ec.message();
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = path.filename().string() + " is not a regular file";
        return result;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        result.error = path.filename().string() + ": " + ec.message();
        return result;
    }
    if (size > MAX_FILE_BYTES) {
        result.error = path.filename().string() + " is too large (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + path.filename().string();
        return result;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file may have shrunk since file_size; keep what was really read, the decoder reports
    // a short file like any other.
    bytes.resize(static_cast<size_t>(in.gcount() < 0 ? 0 : in.gcount()));
    if (in.bad()) {
        result.error = "input error reading " + path.filename().string();
        return result;
    }
    result.status = FileReadResult::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

namespace {

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// A temporary file written in full and flushed, waiting to be renamed over its target.
struct WrittenTemp {
    fs::path temp;
    fs::path target;
};

// Opens a temporary file beside `target`: "<name>.tmp" when that name is free or holds a leftover
// of an interrupted save (both are ours to overwrite), else a fresh "<name>.tmp-XXXXXX", so that
// a directory, a link or anything else squatting on the usual name never blocks saving. Never
// follows a link, and never removes anything but an empty directory.
int OpenTemp(const fs::path& target, fs::path& temp, std::string& error) {
    fs::path usual = target;
    usual += ".tmp";
    // Non-blocking so that a pipe in the way fails at once instead of waiting for a reader; it
    // changes nothing for a regular file.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(usual.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EISDIR && ::rmdir(usual.c_str()) == 0) fd = ::open(usual.c_str(), kFlags, 0644);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            temp = usual;
            return fd;
        }
        ::close(fd);  // a device or the like: not ours to write into
    }
    std::string pattern = target.string() + ".tmp-XXXXXX";
    fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create a temporary file for " + target.filename().string() + ": " + Reason(errno);
        return -1;
    }
    temp = pattern;
    return fd;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // no progress and no reason given
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteTemp(const fs::path& target, std::span<const uint8_t> bytes, WrittenTemp& out, std::string& error) {
    fs::path temp;
    const int fd = OpenTemp(target, temp, error);
    if (fd < 0) return false;
    int failure = 0;
    if (!WriteAll(fd, bytes)) failure = errno;
    // Flushed before the rename: otherwise a power cut can leave the new name on empty blocks.
    else if (::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        error = "cannot write " + temp.filename().string() + ": " + Reason(failure);
        ::unlink(temp.c_str());
        return false;
    }
    out = {temp, target};
    return true;
}

// Makes the renames themselves durable. Some file systems cannot flush a folder; the files are in
// place either way, so that is not a failure of the save.
void FlushFolder(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct PendingRename {
    fs::path temp;
    fs::path target;
};

// A name the commit note may hold: a plain file name in the save folder, nothing that leads out.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The renames a commit note asks for; empty when there is no note (or nothing usable in it).
std::vector<PendingRename> ReadCommitNote(const fs::path& directory) {
    std::vector<PendingRename> renames;
    std::ifstream in(directory / SaveStorage::COMMIT_FILE, std::ios::binary);
    if (!in) return renames;
    std::string line;
    // A note names a few files; a long one is not ours and is read no further.
    for (int lines = 0; lines < 16 && std::getline(in, line); ++lines) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string temp = line.substr(0, tab);
        const std::string target = line.substr(tab + 1);
        if (!IsPlainName(temp) || !IsPlainName(target)) continue;
        renames.push_back({directory / temp, directory / target});
    }
    return renames;
}

bool IsRegularNoFollow(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

}  // namespace

fs::path SaveStorage::PendingFor(std::string_view fileName) const {
    const fs::path target = PathFor(fileName);
    std::error_code ec;
    if (!fs::exists(directory_ / COMMIT_FILE, ec)) return {};
    for (const PendingRename& r : ReadCommitNote(directory_)) {
        if (r.target == target && IsRegularNoFollow(r.temp)) return r.temp;
    }
    return {};
}

bool SaveStorage::RollForward(std::string* error) const {
    const fs::path note = directory_ / COMMIT_FILE;
    std::error_code ec;
    if (!fs::exists(note, ec)) return true;
    for (const PendingRename& r : ReadCommitNote(directory_)) {
        // Renamed already, before the interruption: nothing left to do for this one.
        if (!IsRegularNoFollow(r.temp)) continue;
        if (::rename(r.temp.c_str(), r.target.c_str()) != 0) {
            if (error) *error = "cannot finish replacing " + r.target.filename().string() + ": " + Reason(errno);
            return false;
        }
    }
    FlushFolder(directory_);
    ::unlink(note.c_str());
    FlushFolder(directory_);
    return true;
}

FileWriteResult SaveStorage::WriteTogether(std::span<const FileToWrite> files) const {
    FileWriteResult result;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) {
        result.error = "cannot create " + directory_.string() + ": " + ec.message();
        return result;
    }
    // The last set first, whole, or the new one would be laid over half of it.
    if (!RollForward(&result.error)) return result;
    std::vector<WrittenTemp> written;
    written.reserve(files.size());
    const auto discard = [&written](size_t from) {
        for (size_t i = from; i < written.size(); ++i) ::unlink(written[i].temp.c_str());
    };
    for (const FileToWrite& file : files) {
        const fs::path target = PathFor(file.name);
        // A folder (or anything but a file) under a save's own name would refuse the rename after
        // the other files were already replaced; find out before any of them is.
        const fs::file_status status = fs::symlink_status(target, ec);
        if (!ec && status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular &&
            status.type() != fs::file_type::symlink) {
            discard(0);
            result.error = target.filename().string() + " is not a regular file";
            return result;
        }
        WrittenTemp temp;
        if (!WriteTemp(target, file.bytes, temp, result.error)) {
            discard(0);
            return result;
        }
        written.push_back(std::move(temp));
    }
    Step(WriteStep::FilesWritten, 0);
    const bool asSet = written.size() > 1;
    if (asSet) {
        std::string note;
        for (const WrittenTemp& w : written)
            note += w.temp.filename().string() + "\t" + w.target.filename().string() + "\n";
        const std::span<const uint8_t> noteBytes(reinterpret_cast<const uint8_t*>(note.data()), note.size());
        WrittenTemp noteTemp;
        const fs::path notePath = directory_ / COMMIT_FILE;
        if (!WriteTemp(notePath, noteBytes, noteTemp, result.error)) {
            discard(0);
            return result;
        }
        // From this rename on the new set is the one that counts, whatever happens next.
        if (::rename(noteTemp.temp.c_str(), notePath.c_str()) != 0) {
            result.error = "cannot note the save set: " + Reason(errno);
            ::unlink(noteTemp.temp.c_str());
            discard(0);
            return result;
        }
        FlushFolder(directory_);
        Step(WriteStep::CommitNoted, 0);
    }
    for (size_t i = 0; i < written.size(); ++i) {
        if (::rename(written[i].temp.c_str(), written[i].target.c_str()) != 0) {
            result.error = "cannot replace " + written[i].target.filename().string() + ": " + Reason(errno);
            // A set keeps its note and its new files: reads see the new set, and the next save
            // finishes the renames before it writes.
            if (!asSet) discard(i);
            FlushFolder(directory_);
            return result;
        }
        Step(WriteStep::Renamed, i + 1);
    }
    FlushFolder(directory_);
    if (asSet) {
        ::unlink((directory_ / COMMIT_FILE).c_str());
        FlushFolder(directory_);
    }
    Step(WriteStep::Done, written.size());
    result.ok = true;
    return result;
}

OpenedSaveStorage OpenSaveStorage(const fs::path& dataDirectory) {
    OpenedSaveStorage opened;
    if (dataDirectory.empty()) {
        opened.error = "no data folder";
        return opened;
    }
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (ec) {
        opened.error = "cannot create " + dataDirectory.string() + ": " + ec.message();
        return opened;
    }
    if (!fs::is_directory(dataDirectory, ec)) {
        opened.error = dataDirectory.string() + " is not a folder";
        return opened;
    }
    std::string probe = (dataDirectory / "write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        opened.error = "cannot write in " + dataDirectory.string() + ": " + Reason(errno);
        return opened;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    opened.storage = std::make_unique<SaveStorage>(dataDirectory);
    // A set an earlier run left half-replaced is finished before anything reads it; should its
    // renames fail, reads still see the new set through the note.
    opened.storage->RollForward();
    return opened;
}

}  // namespace game::save
