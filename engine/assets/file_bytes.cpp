#include "engine/assets/file_bytes.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::assets {
namespace {

std::string Reason(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Closes on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    // Non-blocking, so a pipe put where the file should be cannot stall the open (opening a FIFO
    // for reading waits for a writer); the kind of file is then checked on what was opened, so
    // nothing can be swapped in between a check and the open.
    Descriptor file;
    do {
        file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0) {
        // A file where a folder on the way should be means just as surely that there is no entry.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.missing = true;
        } else {
            result.problem = Reason("cannot open", path, errno);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.problem = Reason("cannot look at", path, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = path + " is not a regular file";
        return result;
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.problem = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = Reason("cannot read", path, errno);
            return result;
        }
        if (n == 0) {
            // Shrunk while we read: what we have is not the file that was there.
            result.problem = path + " ended early";
            return result;
        }
        got += static_cast<size_t>(n);
    }
    result.bytes = std::move(bytes);
    return result;
}

FileWrite WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, WriteMode mode) {
    FileWrite result;
    auto fail = [&](const char* what) {
        result.errorNumber = errno;
        result.problem = Reason(what, path, errno);
        return result;
    };
    const int how = mode == WriteMode::CreateNew ? O_EXCL : O_TRUNC;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | how | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail("cannot create");
    size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // a write that takes nothing and reports nothing: no room
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot write");
        }
        put += static_cast<size_t>(n);
    }
    // Network and some copy-on-write file systems report a failed write only here.
    if (::close(fd) != 0 && errno != EINTR) return fail("cannot finish writing");
    result.ok = true;
    return result;
}

}  // namespace eng::assets
