#include "engine/assets/asset_cache.hpp"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include <zlib.h>

#include "engine/assets/png.hpp"

namespace eng::assets {
namespace {

namespace fs = std::filesystem;

const char kClipMagic[8] = {'C', 'C', 'C', 'L', 'I', 'P', '0', '1'};

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // A name of this writer's own: two games starting at once, or two painting threads, never
    // write into one temporary file.
    static std::atomic<uint64_t> writes{0};
    const uint64_t nonce = (static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 8) ^
                           (std::hash<std::thread::id>{}(std::this_thread::get_id()) << 1) ^ writes.fetch_add(1);
    const std::string temporary = path + "." + std::to_string(nonce) + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

AssetCache::AssetCache(const std::string& directory, const std::string& kind, const std::string& version)
    : root_((fs::path(directory) / "asset-cache" / kind).string()), folder_((fs::path(root_) / version).string()) {}

std::string AssetCache::PathOf(std::string_view name, const char* extension) const {
    return (fs::path(folder_) / (std::string(name) + extension)).string();
}

std::optional<render::ImageData> AssetCache::LoadImage(std::string_view name) const {
    std::optional<std::vector<uint8_t>> bytes = ReadAll(PathOf(name, ".png"));
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes);
}

bool AssetCache::StoreImage(std::string_view name, const render::ImageData& image) const {
    // Fast compression: the cache is read far more often than written, and decoding speed does
    // not depend on the level.
    return WriteAtomically(PathOf(name, ".png"), EncodePng(image, 1));
}

std::optional<audio::ClipData> AssetCache::LoadClip(std::string_view name) const {
    std::optional<std::vector<uint8_t>> bytes = ReadAll(PathOf(name, ".clip"));
    if (!bytes || bytes->size() < 16 || std::memcmp(bytes->data(), kClipMagic, 8) != 0) return std::nullopt;
    audio::ClipData clip;
    clip.sampleRate = static_cast<int>(GetU32(bytes->data() + 8));
    uint32_t count = GetU32(bytes->data() + 12);
    clip.samples.resize(count);
    uLongf size = static_cast<uLongf>(count) * 2;
    if (uncompress(reinterpret_cast<Bytef*>(clip.samples.data()), &size, bytes->data() + 16, static_cast<uLong>(bytes->size() - 16)) != Z_OK ||
        size != static_cast<uLongf>(count) * 2)
        return std::nullopt;
    return clip;
}

bool AssetCache::StoreClip(std::string_view name, const audio::ClipData& clip) const {
    std::vector<uint8_t> out(kClipMagic, kClipMagic + 8);
    PutU32(out, static_cast<uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<uint32_t>(clip.samples.size()));
    uLong raw = static_cast<uLong>(clip.samples.size() * 2);
    uLongf packed = compressBound(raw);
    size_t header = out.size();
    out.resize(header + packed);
    if (compress2(out.data() + header, &packed, reinterpret_cast<const Bytef*>(clip.samples.data()), raw, 1) != Z_OK) return false;
    out.resize(header + packed);
    return WriteAtomically(PathOf(name, ".clip"), out);
}

void AssetCache::RemoveOtherVersions() const {
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory() && it->path() != fs::path(folder_)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace eng::assets
