#include "game/state/save_storage.hpp"

#include <fstream>
#include <system_error>
#include <utility>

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
    return fs::is_regular_file(PathFor(fileName), ec);
}

FileReadResult SaveStorage::Read(std::string_view fileName) const {
    FileReadResult result;
    const fs::path path = PathFor(fileName);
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

FileWriteResult SaveStorage::Write(std::string_view fileName, std::span<const uint8_t> bytes) const {
    FileWriteResult result;
    const fs::path path = PathFor(fileName);
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) {
        result.error = "cannot create " + directory_.string() + ": " + ec.message();
        return result;
    }
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            result.error = "cannot open " + temp.filename().string() + " for writing";
            return result;
        }
        if (!bytes.empty()) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        out.close();
        if (out.fail()) {
            fs::remove(temp, ec);
            result.error = "cannot write " + temp.filename().string();
            return result;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        result.error = "cannot replace " + path.filename().string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace game::save
