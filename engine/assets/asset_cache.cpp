#include "engine/assets/asset_cache.hpp"

#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <zlib.h>

#include "engine/assets/file_bytes.hpp"
#include "engine/assets/png.hpp"
#include "engine/core/log.hpp"

namespace eng::assets {
namespace {

namespace fs = std::filesystem;

const char kClipMagic[8] = {'C', 'C', 'C', 'L', 'I', 'P', '0', '1'};
constexpr size_t kClipHeader = 16;

// Rates any device plays; anything else is a damaged header.
constexpr uint32_t kLowestRate = 8000, kHighestRate = 192000;

// Deflate packs at most about 1032 bytes into one: a clip claiming more samples than its packed
// bytes can hold is caught before the claim is allocated.
constexpr uint64_t kMostInflation = 1032;

// A temporary file this old belongs to a writer that is gone (a store takes milliseconds).
constexpr auto kStaleTemporary = std::chrono::minutes(1);

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// A name of this writer's own: two games starting at once, or two painting threads, never write
// into one temporary file.
std::string TemporaryFor(const std::string& path) {
    static std::atomic<uint64_t> writes{0};
    const uint64_t nonce = (static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 8) ^
                           (std::hash<std::thread::id>{}(std::this_thread::get_id()) << 1) ^ writes.fetch_add(1);
    return path + "." + std::to_string(nonce) + ".tmp";
}

void RemoveIfRegular(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// Why a clip entry cannot be believed, or empty when it can.
std::string ClipProblem(const std::vector<uint8_t>& bytes, audio::ClipData& clip) {
    if (bytes.size() < kClipHeader || std::memcmp(bytes.data(), kClipMagic, 8) != 0) return "not a clip";
    const uint32_t rate = GetU32(bytes.data() + 8);
    const uint32_t count = GetU32(bytes.data() + 12);
    const uint64_t packed = bytes.size() - kClipHeader;
    if (rate < kLowestRate || rate > kHighestRate) return "sample rate " + std::to_string(rate) + " in the header";
    if (count > AssetCache::MOST_CLIP_SAMPLES || uint64_t{count} * 2 > packed * kMostInflation)
        return std::to_string(count) + " samples claimed by " + std::to_string(packed) + " packed bytes";
    clip.sampleRate = static_cast<int>(rate);
    clip.samples.resize(count);
    uLongf size = static_cast<uLongf>(count) * 2;
    uLong consumed = static_cast<uLong>(packed);
    // A zero-length clip still carries a (tiny) stream; inflating into a null buffer is refused.
    Bytef spare = 0;
    Bytef* into = count > 0 ? reinterpret_cast<Bytef*>(clip.samples.data()) : &spare;
    if (uncompress2(into, &size, bytes.data() + kClipHeader, &consumed) != Z_OK || size != uLongf{count} * 2 ||
        consumed != packed)
        return "samples that do not match the header";
    return {};
}

}  // namespace

AssetCache::AssetCache(const std::string& directory, const std::string& kind, const std::string& version)
    : root_((fs::path(directory) / "asset-cache" / kind).string()), folder_((fs::path(root_) / version).string()) {}

std::string AssetCache::PathOf(std::string_view name, const char* extension) const {
    return (fs::path(folder_) / (std::string(name) + extension)).string();
}

void AssetCache::Reject(const std::string& path, const std::string& problem) const {
    log::Write("asset cache: " + path + ": " + problem + "; making it afresh");
}

std::optional<render::ImageData> AssetCache::LoadImage(std::string_view name, int width, int height) const {
    try {
        const std::string path = PathOf(name, ".png");
        FileRead file = ReadRegularFile(path, MOST_ENTRY_BYTES);
        if (file.missing) return std::nullopt;
        if (!file.bytes) {
            Reject(path, file.problem);
            return std::nullopt;
        }
        std::optional<render::ImageData> image = DecodePng(*file.bytes);
        if (!image) {
            Reject(path, "not a whole PNG");
            return std::nullopt;
        }
        if ((width > 0 && image->width != width) || (height > 0 && image->height != height)) {
            Reject(path, std::to_string(image->width) + "x" + std::to_string(image->height) + " instead of " +
                             std::to_string(width) + "x" + std::to_string(height));
            return std::nullopt;
        }
        return image;
    } catch (const std::exception& e) {
        // Out of memory or the like: making the picture afresh is the better bet than stopping.
        log::Write(std::string("asset cache: cannot load ") + std::string(name) + ": " + e.what());
        return std::nullopt;
    }
}

bool AssetCache::StoreImage(std::string_view name, const render::ImageData& image) const {
    if (!storing_) return false;
    try {
        // Fast compression: the cache is read far more often than written, and decoding speed
        // does not depend on the level.
        return Store(PathOf(name, ".png"), EncodePng(image, 1));
    } catch (const std::exception& e) {
        log::Write(std::string("asset cache: cannot store ") + std::string(name) + ": " + e.what());
        return false;
    }
}

std::optional<audio::ClipData> AssetCache::LoadClip(std::string_view name) const {
    try {
        const std::string path = PathOf(name, ".clip");
        FileRead file = ReadRegularFile(path, MOST_ENTRY_BYTES);
        if (file.missing) return std::nullopt;
        if (!file.bytes) {
            Reject(path, file.problem);
            return std::nullopt;
        }
        audio::ClipData clip;
        const std::string problem = ClipProblem(*file.bytes, clip);
        if (!problem.empty()) {
            Reject(path, problem);
            return std::nullopt;
        }
        return clip;
    } catch (const std::exception& e) {
        log::Write(std::string("asset cache: cannot load ") + std::string(name) + ": " + e.what());
        return std::nullopt;
    }
}

bool AssetCache::StoreClip(std::string_view name, const audio::ClipData& clip) const {
    if (!storing_) return false;
    try {
        std::vector<uint8_t> out(kClipMagic, kClipMagic + 8);
        PutU32(out, static_cast<uint32_t>(clip.sampleRate));
        PutU32(out, static_cast<uint32_t>(clip.samples.size()));
        uLong raw = static_cast<uLong>(clip.samples.size() * 2);
        uLongf packed = compressBound(raw);
        out.resize(kClipHeader + packed);
        if (compress2(out.data() + kClipHeader, &packed, reinterpret_cast<const Bytef*>(clip.samples.data()), raw, 1) != Z_OK)
            return false;
        out.resize(kClipHeader + packed);
        return Store(PathOf(name, ".clip"), out);
    } catch (const std::exception& e) {
        log::Write(std::string("asset cache: cannot store ") + std::string(name) + ": " + e.what());
        return false;
    }
}

bool AssetCache::Store(const std::string& path, const std::vector<uint8_t>& bytes) const {
    // Failing to write into the folder is the folder's fault (full, read-only, not a folder), so
    // it stops all storing, with one line for the whole cache rather than one per entry.
    auto stopStoring = [this](const std::string& why) {
        bool was = true;
        if (storing_.compare_exchange_strong(was, false))
            log::Write("asset cache: " + why + "; running without the disk cache in " + folder_);
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return stopStoring("cannot create " + folder_ + ": " + ec.message());
    // A folder standing where the entry goes would refuse the rename below; links, pipes and
    // other files are simply replaced by it.
    if (fs::is_directory(fs::symlink_status(path, ec))) fs::remove_all(path, ec);
    const std::string temporary = TemporaryFor(path);
    const FileWrite written = WriteWholeFile(temporary, bytes, WriteMode::CreateNew);
    if (!written.ok) {
        RemoveIfRegular(temporary);
        return stopStoring(written.problem);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        RemoveIfRegular(temporary);
        log::Write("asset cache: cannot store " + path + ": " + ec.message());
        return false;
    }
    return true;
}

void AssetCache::Tidy() const {
    try {
        std::error_code ec;
        for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kindError;
            if (it->is_directory(kindError) && it->path() != fs::path(folder_)) {
                std::error_code ignored;
                fs::remove_all(it->path(), ignored);
            }
        }
        const auto now = fs::file_time_type::clock::now();
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileError;
            if (it->path().extension() != ".tmp" || !it->is_regular_file(fileError)) continue;
            const auto written = it->last_write_time(fileError);
            if (!fileError && now - written > kStaleTemporary) fs::remove(it->path(), fileError);
        }
    } catch (const std::exception& e) {
        log::Write(std::string("asset cache: cannot tidy ") + root_ + ": " + e.what());
    }
}

}  // namespace eng::assets
